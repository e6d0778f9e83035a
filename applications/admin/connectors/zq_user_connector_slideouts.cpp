// The slide-outs that link users and user groups to records, under their
// tags: the single connectors choose the complete list of one record, the
// batch connectors add chosen entries to, or remove them from, many records
// of one class (appkit/connectors/zq_connector_slideouts.h).

#include "appkit/connectors/zq_connector_slideouts.h"
#include "appkit/connectors/zq_user_connector_models.h"
#include "core/reactive/zq_component_tags.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

ZQConnectorLook lookOf(ZQUserLinkKind kind, bool batch, std::string loggerName) {
  auto text = [kind, batch](const IDatabaseObject& entry) { return ZQLinkRecords::entryText(kind, entry, batch); };
  ZQConnectorLook look{
      .loggerName = std::move(loggerName),
      .list = [kind, batch](ZQConnectorServices services, EntityClass klass) {
        return ZQConnectorList{.list = ZQUserConnectors::list(kind, std::move(services), klass, batch)};
      },
      .label = [text](ev::BuildContext&, const IDatabaseObject& entry, const material::ZQLocaleModel*) {
        return text(entry);
      },
      .search = [text](ev::BuildContext&, const IDatabaseObject& entry, const ZQLocaleModelBase*) {
        return text(entry);
      }};
  if (batch) {
    look.batchCaption = [kind](const TavrixText& texts) { return ZQUserConnectors::batchCaption(kind, texts); };
    look.modeText = [kind](ZQBatchConnectorRun::Mode mode, const TavrixText& texts) {
      return ZQUserConnectors::modeText(kind, mode, texts);
    };
  } else {
    look.caption = [kind](const ZQConnectorParameters& parameters, const TavrixText& texts) {
      return ZQUserConnectors::caption(kind, parameters, texts);
    };
  }
  return look;
}

const ZQConnectorLook kUsers = lookOf(ZQUserLinkKind::users, false, "ZQUserConnectorSlideout");
const ZQConnectorLook kUserGroups = lookOf(ZQUserLinkKind::userGroups, false, "ZQUserGroupConnectorSlideout");
const ZQConnectorLook kBatchUsers = lookOf(ZQUserLinkKind::users, true, "ZQBatchUserConnectorSlideout");
const ZQConnectorLook kBatchUserGroups =
    lookOf(ZQUserLinkKind::userGroups, true, "ZQBatchUserGroupConnectorSlideout");

const ZQWidgetFactory::Registration kUserRegistration(tags::kUserConnectorSlideout, zqConnectorSlideout(kUsers));
const ZQWidgetFactory::Registration kUserGroupRegistration(tags::kUserGroupConnectorSlideout,
                                                           zqConnectorSlideout(kUserGroups));
const ZQWidgetFactory::Registration kBatchUserRegistration(tags::kBatchUserConnectorSlideout,
                                                           zqBatchConnectorSlideout(kBatchUsers));
const ZQWidgetFactory::Registration kBatchUserGroupRegistration(tags::kBatchUserGroupConnectorSlideout,
                                                                zqBatchConnectorSlideout(kBatchUserGroups));

}  // namespace

}  // namespace tavrix
