/*
 * Draws the editor around a round object that holds the record, the validation report and the
 * preview pages; button presses and field changes go to that round, and its notifications come
 * back as rebuilds. initState reads the scope first, then makes the rules, the description and the
 * round, connects the callbacks and starts the round last. When the scope is incomplete there is
 * no round, and build shows a substitute view instead. The settings of the form are derived from
 * the round's values, while the preview pictures are fetched here and kept beside a generation
 * number that ties them to one load of pages. The file and e-mail editors share all of this and
 * differ by the variant in the parameters.
 */
#include "appkit/slideouts/zq_file_record_editor_slideout.h"

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_file_preview_pages.h"
#include "appkit/slideouts/zq_file_record_editor_rules.h"
#include "appkit/slideouts/zq_record_editor_link.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/rpc/http_session.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "engine/view/picture_view.h"
#include "engine/view/scroll_view.h"
#include "lists/pager/zq_data_pager.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

bool isEmail(ZQFileRecordEditorVariant variant) { return variant == ZQFileRecordEditorVariant::email; }

// Serves both initState and caption, so the form and the title look the payload up with the same
// options. Both test p.parameters before they call. The e-mail variant passes acceptMap as false,
// the file variant as true.
std::shared_ptr<TavrixFile> filePayload(const ZQFileRecordEditorSlideoutParams& p, const FilesStore& files) {
  return ZQSlideoutRecords::payload<TavrixFile>(p.parameters.get(), files,
                                                {.acceptMap = !isEmail(p.variant)});
}

// The mail's subject and body, stored as metadata rows of the record.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> emailFields() {
  // Builds one active text definition in memory. The label and the settings arrive as JSON text,
  // the label with one entry per language code, so both strings must stay valid JSON.
  auto field = [](const char* name, const char* sortKey, const char* label, const char* settings) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->name = name;
    d->inputType = "TextArea";
    d->valueType = "String";
    d->sortKey = std::string(sortKey);
    d->active = true;
    d->label = JsonBlob::fromString(label);
    d->settings = JsonBlob::fromString(settings);
    return d;
  };
  // The sort keys order the two rows: "emailA" compares less than "emailB", so the subject comes
  // before the body wherever rows are sorted by key.
  return {field("_emailSubject", "emailA", R"({"nl_NL":"E-Mail onderwerp","en_US":"E-Mail subject"})", "{}"),
          field("_emailBody", "emailB", R"({"nl_NL":"E-Mail tekst","en_US":"E-Mail body"})",
                R"({"maxLines":50,"autoFocus":true})")};
}

// The living half of the slide-out. Its callbacks capture this, so they depend on dispose cutting
// the connections before the state goes away.
class ZQFileRecordEditorSlideoutState final : public ev::State<ZQFileRecordEditorSlideout> {
 public:
  void initState() override {
    const auto& p = view().params;
    scope_ = ZQSlideoutScope::read(context());
    // The switches are taken from the parameters now, while the role facts are handed over as a
    // function, because they need the context and the scope at the time they are asked for.
    rules_ = ZQFileRecordEditorRules({.showActiveAndSortKey = p.showActiveAndSortKey,
                                      .showFileType = p.showFileType,
                                      .showContext = p.showContext,
                                      .showUserGroups = p.showUserGroups,
                                      .showUsers = p.showUsers},
                                     [this] { return roleFacts(); });
    // Set before the scope is tested, because build needs the component id for its substitute view
    // even when no round exists.
    info_ = p.parameters ? ZQApplicationInfo::fromMap(*p.parameters) : ZQApplicationInfo::make({});
    // Leaves round_ null, which build and dispose both test. The code below dereferences
    // scope_.files without a further test and relies on this return.
    if (!scope_.complete()) return;
    // Without a description the editor works on a newly made file record; with one, the record
    // comes from the payload lookup.
    auto payload = p.parameters ? filePayload(p, *scope_.files)
                                : IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    round_ = std::make_shared<ZQFileRecordEditorRound>(scope_.editorServices(), info_, payload, p.variant);
    // Gives the round its access to the form on screen, through the same link whose key body()
    // puts on the container.
    round_->setForm(link_.form(/*updatesVisibility=*/true));
    // Previews keep the full width even when the tabs go away: with withTabs false and previews
    // present the result is still true.
    round_->onWithTabs = [this](bool withTabs) { scope_.setFullWidth(withTabs || round_->hasPreviews()); };
    round_->showMessage = [this](const std::string& message) {
      ZQSnackbar::show(context(), message, material::ZQIcons::server, Color::rgb(0x2196F3));
    };
    round_->openFormatter = [this](std::int64_t newId) { return openFormatter(newId); };
    // The order matters: the report goes to the form and the picture list is brought up to date
    // first, so that the rebuild asked for by setState already draws the current pages.
    roundListener_.listen(round_, [this] {
      link_.showReport(round_->report());
      syncPictures();
      setState();
    });
    // The pager and the picture view move the page in the paging model, not in the round, so the
    // model needs a listener of its own for preview() to be built again with the new page.
    pagingListener_.listen(round_->previews().pagingModel(), [this] { setState(); });
    // onWithTabs acts when the round calls it; a record that has previews from the outset gets its
    // full width here.
    if (round_->hasPreviews()) scope_.setFullWidth(true);
    // The title is answered over the bus, so without a bus there is nothing to start. The second
    // function tells whether this component is still known: a missing applications store counts as
    // yes, a store that does not hold the component id as no.
    if (scope_.bus) {
      caption_.start(
          *scope_.bus, info_->componentId, guard().bind([this] { return captionText(); }),
          [this] {
            auto applications = context().maybeRead<ZQApplicationsStore>();
            return !applications || applications->findById(info_->componentId) != nullptr;
          });
    }
    // Comes last, so that whatever the round reports while starting finds the form link, the
    // callbacks and both listeners in place.
    round_->start();
  }

  // The caption answer and the listeners are released before the round is disposed, so that a
  // notification sent during its disposal can no longer reach setState. The round is null if the
  // scope was incomplete.
  void dispose() override {
    caption_.cancel();
    roundListener_.reset();
    pagingListener_.reset();
    if (round_) round_->dispose();
  }

  // Picks the layout by the previews and, when the form has tabs, wraps it in a field model with
  // narrower measures for everything below it.
  ViewPtr build(ev::BuildContext& context) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const auto& p = view().params;
    const TavrixText& t = TavrixText::of(context);
    ViewPtr content = round_->hasPreviews() ? formWithPreview(context, t) : formWithoutPreview(context, t);
    if (!round_->withTabs()) return content;
    auto fields = context.maybeRead<ZQFormFieldModel>();
    // Made at the first build with tabs and then kept, so later builds provide the same object.
    // Widths of 299 replace those of the surrounding model, whose other values are carried over by
    // copyWith; without a surrounding model a new one is made with these two widths.
    if (!tabsFields_) {
      tabsFields_ = fields ? fields->copyWith({.dataWidth = 299, .labelWidth = 299})
                           : std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 299, .labelWidth = 299});
    }
    // A local copy of the pointer lets the create function hold the model itself instead of
    // capturing this.
    auto model = tabsFields_;
    (void)p;
    return ZQProvider<ZQFormFieldModel>::make(
        {.create = [model](ev::BuildContext&) { return model; }, .child = content});
  }

 private:
  // A configured provider wins, but it needs the context and is therefore asked only while the
  // state is mounted; otherwise the title is the standard text with the record's name. The
  // const_cast is there because this method is const and context() is not. Requires round_, which
  // exists before caption_ is started.
  std::string captionText() const {
    const auto& record = *round_->record();
    if (scope_.providers && scope_.providers->fileRecordCaptionProvider && mounted()) {
      return scope_.providers->fileRecordCaptionProvider(const_cast<ZQFileRecordEditorSlideoutState*>(this)->context(),
                                                        record);
    }
    return std::string(rootTexts().fileNamed(record.name));
  }

  // Called by the round with the id of a record to format. It does nothing when the state is
  // unmounted or the scope has no registry, and the future then completes at once.
  ea::Future<void> openFormatter(std::int64_t newId) {
    if (!mounted() || !scope_.registry) co_return;
    // The inner braces make a JSON array: for newId 42 the text holds "records":[42], a list with
    // one id.
    nlohmann::json payload{{"callerId", info_->componentId}, {"records", {newId}}, {"withCloseButton", true}};
    auto dialogInfo = ZQApplicationInfo::make({.componentId = "formatter",
                                               .componentTag = tags::kLettrixFormatterDialog,
                                               .payload = payload.dump()});
    // The builder captures the registry and the description by value, so building the dialog does
    // not depend on this state's members.
    auto registry = scope_.registry;
    auto closing = ev::showDialog<std::string>(
        context(),
        [registry, dialogInfo](ev::BuildContext&) {
          return registry->create(tags::kLettrixFormatterDialog, ev::key("formatter"), dialogInfo->toMap());
        },
        {.dismissible = false});
    // Waiting through the guard ties the rest of this coroutine to the life of the state, and the
    // round that awaits the result waits along with it.
    co_await guard().bind(closing);
  }

  // ---- The form ----

  // What the user and the place the editor was opened from are, asked the
  // first time a rule needs it. The campaign application provides its week's
  // approval above its slide-outs: that marks an editor opened there.
  ZQFileRecordEditorRoleFacts roleFacts() {
    // With no user the user-based facts come out false. That includes impersonatesCustomer: the
    // negated test is reached only when a user exists, so a missing user does not count as
    // impersonating.
    const auto& user = scope_.user;
    return {.campaignModel = ZQProvider<ICampaignApproval>::maybeOf(context()) != nullptr,
            .campaignGroup = user && user->isCampaign(),
            .validDnaUser = user && scope_.files && user->isValidDnaUser(*scope_.files),
            .impersonatesCustomer = user && !user->isNotImpersonatingCustomer(),
            .manager = user && user->isManager(),
            .administrator = scope_.administrator()};
  }

  // The names of the record's wire form.
  static std::vector<std::string> wireKeys(const IDatabaseObject& record) {
    // Parsing runs with exceptions turned off, so unreadable text gives a discarded value, fails
    // the object test and yields an empty list. Null members are left out:
    // {"id":5,"name":"a","sortKey":null} gives "id" and "name", in the order in which the record
    // wrote them.
    std::vector<std::string> keys;
    const auto json = nlohmann::ordered_json::parse(record.toString(), nullptr, false);
    if (!json.is_object()) return keys;
    for (const auto& [key, value] : json.items()) {
      if (!value.is_null()) keys.push_back(key);
    }
    return keys;
  }

  // Translates the round, the rules and the scope into one settings object for the metadata
  // container. Hidden fields are collected by name in excluded, extra rows in rows, and changes
  // come back to the round through callbacks.
  std::shared_ptr<const ZQMetadataSettings> settings(const TavrixText& t) {
    const auto& p = view().params;
    const bool email = isEmail(p.variant);
    auto record = std::static_pointer_cast<TavrixFile>(round_->record());
    const bool inactive = !record->active;
    // Starts with the names the scope excludes for editors; the rules below add to this set and
    // never take a name out.
    std::set<std::string> excluded = scope_.excludedEditorFields();
    // The campaign tests first, so that every later rule sees them.
    const bool fileTypeAdded = email || rules_.fileTypeAdded();
    // The e-mail form skips these rules and keeps just the scope's exclusions. For a file, a rule
    // that answers false adds its field's name, so false from sortKey() hides "sortKey".
    if (!email) {
      if (!rules_.activeCheckBox()) excluded.insert("active");
      if (!rules_.sortKey()) excluded.insert("sortKey");
      if (!rules_.fileTypeIndicator()) excluded.insert("fileType");
      if (scope_.customerConfiguration) {
        // The type is read from the entity as it was loaded, not from the record being edited, so
        // choosing another type in the form does not change this input. The field names, in
        // contrast, are those of the current record.
        const auto& loadedType = std::static_pointer_cast<TavrixFile>(round_->originalEntity())->fileType;
        for (auto& name : rules_.excludedForBlocksTemplate(loadedType.value_or(""), wireKeys(*record),
                                                           *scope_.customerConfiguration)) {
          excluded.insert(std::move(name));
        }
      }
    }
    std::vector<ZQMetadataFieldEntry> rows;
    const bool mayEdit = scope_.mayEditRecordFields();
    // The container and the two access rows share this one object instead of the round's record.
    // What the rows change therefore has to be handed to the round explicitly, as their callbacks
    // do.
    auto copy = std::static_pointer_cast<TavrixFile>(ZQSlideoutRecords::copyOf(*record));
    // The rows are appended in the order context, user groups, users. The e-mail variant shows all
    // three, and the short-circuit means that the rules are not asked for it.
    if (email || rules_.contextRow()) {
      rows.push_back(zqContextRow(round_->parent(), inactive, true));
    }
    if (email || rules_.userGroupsRow()) {
      rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::userGroups, copy, inactive, mayEdit, true,
                                      [this](const std::shared_ptr<IDatabaseObject>& r) {
                                        // A list that is not set reaches the round as an empty
                                        // one, so the setter always receives a real list.
                                        round_->setUserGroupIds(r->userGroupIds.value_or(std::vector<std::int64_t>{}));
                                      }));
    }
    if (email || rules_.usersRow()) {
      rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::users, copy, inactive, mayEdit, true,
                                      [this](const std::shared_ptr<IDatabaseObject>& r) {
                                        // Same rule as for the user groups: no value becomes an
                                        // empty list.
                                        round_->setUserIds(r->userIds.value_or(std::vector<std::int64_t>{}));
                                      }));
    }
    (void)t;
    // System fields are switched off under the root folder "dna", compared in lower case: "DNA"
    // and "Dna" turn them off, "Documents" leaves them on. Labels are passed only with tabs. The
    // round hears of a field change by the field's name, with the texts of the context at that
    // moment.
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = copy,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .excludedFields = std::move(excluded),
        .fakeMetadataDefinitions = email ? emailFields() : std::vector<std::shared_ptr<TavrixMetadataDefinition>>{},
        .showSystemFields = text::toLower(round_->rootFolderName()) != "dna",
        .showFileType = fileTypeAdded,
        .rootFolderName = round_->rootFolderName(),
        .labels = round_->withTabs() ? scope_.labels() : nullptr,
        .validationResult = round_->report(),
        .valueChangedCallback = ZQRecordEditorLink::fieldChanged(
            this, [this](const std::string& field) { round_->valueChanged(field, TavrixText::of(context())); }),
        .suffixFields = std::move(rows),
        .withTabs = round_->withTabs()});
  }

  // Hands form_ the round values the settings depend on together with the function that makes
  // them. A further round value used in settings() belongs in this list too, and in the type of
  // form_, which names the same values in the same order.
  ViewPtr body(const TavrixText& t) {
    auto shown = form_.get({round_->record(), round_->report(), round_->parent(), round_->rootFolderName(),
                            round_->withTabs()},
                           [&] { return settings(t); });
    return ZQMetadataContainer::make({.key = link_.key(), .settings = std::move(shown)});
  }

  ViewPtr captionView() const {
    return ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId});
  }

  // The layout without pictures. With tabs the slide-out neither scrolls nor pads its content;
  // without them it does both.
  ViewPtr formWithoutPreview(ev::BuildContext&, const TavrixText& t) {
    return ZQSlideout::make({.caption = view().params.showCaption ? captionView() : nullptr,
                             .content = body(t),
                             .actions = footer(t),
                             .busy = round_->busy(),
                             .scrollable = !round_->withTabs(),
                             .padded = !round_->withTabs()});
  }

  // Puts the pictures and the form side by side. The form has a scroll view of its own, so the
  // pictures stay in place while the fields scroll.
  ViewPtr formWithPreview(ev::BuildContext& context, const TavrixText& t) {
    auto fields = context.maybeRead<ZQFormFieldModel>();
    // The form's width is fixed and the preview takes what is left. In a row 1500 wide without a
    // field model, the form gets 660, the gap 10 and the preview 830.
    const double formWidth = fields ? fields->slideoutWidth() : 660;
    ViewPtr form = ev::SizedBox(
        {.width = formWidth,
         .child = ev::Padding({.padding = ev::EdgeInsets{.top = 20, .bottom = 20},
                               .child = ev::ScrollView({.child = ev::Padding(
                                                            {.padding = ev::EdgeInsets::all(20), .child = body(t)})})})});
    ViewPtr content = ev::Row({.children = {ev::Expanded({.child = preview()}), form},
                               .spacing = 10,
                               .crossAlign = ev::CrossAlign::Stretch});
    return ZQSlideout::make({.caption = captionView(), .content = content, .actions = footer(t)});
  }

  // ---- The preview pages ----

  ViewPtr preview() {
    auto& pages = round_->previews();
    // A negative page number becomes page 0 here; cast directly to std::size_t, -1 would turn into
    // a huge index.
    const int current = std::max(0, pages.paging().currentPage());
    // The callback holds the model weakly, so a picture view that lives on does not keep the model
    // alive, and a late page change is dropped.
    std::weak_ptr<ZQPagingModel> paging = pages.pagingModel();
    // The generation is part of the key, so the pages of a new load get a view with a new identity
    // instead of continuing the one of the previous load.
    return ev::PictureView({.key = ev::key("preview-" + std::to_string(pages.generation())),
                                   .pages = pictures_,
                                   .page = static_cast<std::size_t>(current),
                                   .onPageChanged = [paging](std::size_t i) {
                                     if (auto model = paging.lock()) model->gotoPage(static_cast<int>(i));
                                   },
                                   .initialShare = 0.8,
                                   .background = ev::themeColor("material-surfaceContainerLow"),
                                   .titleStyle = {.color = ev::themeColor("material-onSurface"),
                                                  .size = 13,
                                                  .weight = 600}});
  }

  // The pictures of the pages of the last load, fetched through the
  // client's session (which sends the key to the service's own origin
  // alone); each load's links carry a new cache-buster.
  void syncPictures() {
    // Runs at each notification of the round, though most notifications concern other things. The
    // generation test lets it do its work once per load.
    auto& pages = round_->previews();
    if (pages.generation() == picturesGeneration_) return;
    picturesGeneration_ = pages.generation();
    // Replaces the whole list with blank pages, so no picture of the previous load remains under a
    // new title. A negative count gives an empty list.
    pictures_.assign(static_cast<std::size_t>(std::max(0, pages.count())), ev::PicturePage{});
    const std::string& name = round_->originalEntity()->name;
    for (int i = 0; i < pages.count(); ++i) {
      pictures_[static_cast<std::size_t>(i)].title = pages.title(name, i);
      // A page without an address is marked as a placeholder and nothing is fetched for it.
      auto address = pages.pageAddress(i);
      if (!address) {
        pictures_[static_cast<std::size_t>(i)].placeholder = true;
        continue;
      }
      // Not awaited: the loop goes on to the next page, and each picture enters the list when its
      // own fetch ends.
      fetchPicture(i, *address, picturesGeneration_);
    }
  }

  // The address is taken by value because the coroutine outlives the loop pass that owns the
  // original. The generation is the one current at the call and is compared again after the wait.
  ea::Future<void> fetchPicture(int index, std::string address, int generation) {
    // Without a client the page keeps its title and has neither bytes nor a failure mark.
    if (!scope_.client) co_return;
    auto fetching = scope_.client->http().fetch(address, engine::rpc::DownloadKind::thumbnail);
    auto fetched = co_await ea::outcomeOf(guard(), fetching);
    const bool failed = fetched.failed();
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // After a failure the bytes stay null and the failed flag tells the view why.
    if (!failed) bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(fetched).value());
    // The list may have been replaced during the wait. If a fetch started for generation 3 ends
    // when generation 4 is current, its result is dropped; otherwise it would put an old picture
    // into the new list. The index test protects the access below.
    if (generation != picturesGeneration_ || index >= static_cast<int>(pictures_.size())) co_return;
    setState([&] {
      auto& page = pictures_[static_cast<std::size_t>(index)];
      page.bytes = bytes;
      page.failed = failed;
    });
  }

  // ---- The footer ----

  std::vector<ViewPtr> footer(const TavrixText& t) {
    // Buttons are made anew at each build from the round's present state, so a change in busy,
    // errors or changed shows after the next notification.
    const auto& p = view().params;
    const bool busy = round_->busy();
    const bool errors = round_->hasErrors();
    // The e-mail footer is a fixed set of four buttons and does not consult the show switches.
    if (isEmail(p.variant)) {
      return {ZQValidateButton::make({.onPressed = [this] { round_->validate(TavrixText::of(context())); },
                                      .disabled = busy,
                                      .showLabel = true}),
              ev::Spacer(),
              ZQCancelButton::make({.onPressed = [this] { round_->cancel(); }, .disabled = busy, .showLabel = true}),
              ZQSaveButton::make({.onPressed = [this] { round_->save(TavrixText::of(context())); },
                                  .disabled = busy || errors,
                                  .showLabel = true})};
    }
    const bool previews = round_->hasPreviews();
    const bool volatileEdit = info_->volatileEdit;
    std::vector<ViewPtr> items;
    if (p.showValidateButton) {
      items.push_back(ZQValidateButton::make(
          {.onPressed = [this] { round_->validate(TavrixText::of(context())); }, .disabled = busy, .showLabel = true}));
    }
    if (previews) {
      items.push_back(ZQRefreshButton::make(
          {.onPressed = [this] { round_->refresh(TavrixText::of(context())); }, .disabled = busy, .showLabel = true}));
    }
    // Pushes what follows to the far side. With previews a second spacer comes after the pager,
    // which places it between the two groups of buttons.
    items.push_back(ev::Spacer());
    if (previews) {
      // The pager gets the model through the provider. It is the same object that pagingListener_
      // watches and preview() reads, so the pager and the pictures show the same page.
      auto paging = round_->previews().pagingModel();
      items.push_back(ZQProvider<ZQPagingModel>::make({.create = [paging](ev::BuildContext&) { return paging; },
                                                       .child = ZQDataPager::make()}));
      items.push_back(ev::Spacer());
    }
    if (p.showCancelButton) {
      auto cancel = [this] { round_->cancel(); };
      // Both buttons call the same cancel; a volatile edit changes just the kind of button.
      items.push_back(volatileEdit ? ZQCloseButton::make({.onPressed = cancel, .disabled = busy, .showLabel = true})
                                   : ZQCancelButton::make({.onPressed = cancel, .disabled = busy, .showLabel = true}));
    }
    // One answer of the round enables both Save and Download, whichever of them is shown.
    const bool offered = round_->canSave();
    if (volatileEdit) {
      items.push_back(ZQVolatileFileDownloadButton::make({.onPressed = [this] { download(); },
                                                          .disabled = !offered,
                                                          .showLabel = true}));
    } else {
      items.push_back(ZQSaveButton::make({.onPressed = [this] { round_->save(TavrixText::of(context())); },
                                          .disabled = !offered,
                                          .showLabel = true}));
    }
    if (info_->requestEditNext) {
      // The kind of button follows the round's changed(): with changes it saves with the edit-next
      // argument set to true, without them it moves on and writes nothing through save. Both are
      // blocked by busy or by errors.
      items.push_back(round_->changed()
                          ? ZQSaveAndNextButton::make({.onPressed = [this] { round_->save(TavrixText::of(context()), true); },
                                                       .disabled = busy || errors,
                                                       .showLabel = true})
                          : ZQNextButton::make({.onPressed = [this] { round_->next(); },
                                                .disabled = busy || errors,
                                                .showLabel = true}));
    }
    (void)t;
    return items;
  }

  // The download is started in the name of the active application; owner stays empty when there is
  // no applications store or no active id.
  void download() {
    auto applications = context().maybeRead<ZQApplicationsStore>();
    std::string owner;
    if (applications && applications->activeId()) owner = *applications->activeId();
    round_->downloadVolatile(TavrixText::of(context()), owner);
  }

  ZQSlideoutScope scope_;
  // Constructed with empty switches and no fact function just to exist; initState assigns the real
  // rules before the first build.
  ZQFileRecordEditorRules rules_{{}, {}};
  ZQApplicationInfoPtr info_;
  // Null when the scope was incomplete. Shared because the listener binding is given it as well.
  std::shared_ptr<ZQFileRecordEditorRound> round_;
  ZQRecordEditorLink link_;
  // The types match, in order, the values passed in body(): record, report, parent, root folder
  // name and tabs.
  ZQFormSettings<std::shared_ptr<IDatabaseObject>, std::shared_ptr<const TavrixValidationResult>,
                 std::shared_ptr<TavrixFolder>, std::string, bool>
      form_;
  std::shared_ptr<ZQFormFieldModel> tabsFields_;
  // The index is the page number, counted from 0 as in the paging model. Written by syncPictures
  // and by the fetches that end later.
  std::vector<ev::PicturePage> pictures_;
  // The load that pictures_ belongs to; -1 stands for none yet.
  int picturesGeneration_ = -1;
  ZQCaptionAnswer caption_;
  ev::ListenerBinding<ev::Listenable> roundListener_, pagingListener_;
};

}  // namespace

// The factory behind the file tag. The variant and the show switches keep their defaults.
ViewPtr ZQFileRecordEditorSlideout::create(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordEditorSlideout>(
      ZQFileRecordEditorSlideoutParams{.key = key, .parameters = parameters});
}

// Differs from create in the variant alone, which everything else then reads from the parameters.
ViewPtr ZQFileRecordEditorSlideout::createEmail(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordEditorSlideout>(ZQFileRecordEditorSlideoutParams{
      .key = key, .parameters = parameters, .variant = ZQFileRecordEditorVariant::email});
}

std::unique_ptr<ev::StateBase> ZQFileRecordEditorSlideout::createState() const {
  return std::make_unique<ZQFileRecordEditorSlideoutState>();
}

// Works without a state or a round by looking the payload up itself. An id of at least 1 is needed
// for a named title: id 42 with the name "a.pdf" gives fileNamed("a.pdf"), while a missing id or
// id 0 gives the plain text.
ZQCaptionFunction ZQFileRecordEditorSlideout::caption(ev::BuildContext& context) const {
  auto files = context.maybeRead<FilesStore>();
  std::shared_ptr<TavrixFile> record = files && params.parameters ? filePayload(params, *files) : nullptr;
  const std::string name = record && record->id && *record->id >= 1 ? record->name : std::string();
  const bool named = record && record->id && *record->id >= 1;
  // Captures values, not the record or the context, since the function can be called later. The
  // texts are looked up inside it, so they are those in force at the time of the call.
  return captionOf([named, name] {
    const TavrixText& texts = rootTexts();
    return named ? std::string(texts.fileNamed(name)) : std::string(texts.file());
  });
}

namespace {
// Constructed during static initialisation, which ties the tag to the factory without a call from
// elsewhere in this code.
const ZQWidgetFactory::Registration kFileEditorRegistration(tags::kFileRecordEditorSlideout,
                                                            &ZQFileRecordEditorSlideout::create);
const ZQWidgetFactory::Registration kEmailEditorRegistration(tags::kFileRecordEditorEmailSlideout,
                                                             &ZQFileRecordEditorSlideout::createEmail);
}  // namespace

}  // namespace tavrix
