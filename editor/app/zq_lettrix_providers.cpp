/*
 * Fills placeholders from the record above the context, prepares the canvas before a render, and
 * chooses which providers an edition uses. The two choosing functions work alike: they look for
 * the customer's set and take its provider if it has the editor's type, else they create the
 * application's own.
 */
#include "editor/app/zq_lettrix_providers.h"

#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "protocol/records/i_database_object.h"

namespace tavrix::lettrix {

std::string ZQLettrixInterpolationProvider::doInterpolate(BuildContext& context, const std::string& text) {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQLettrixInterpolationProvider"));
  const auto& record = ZQProvider<ZQDatabaseObjectModel>::of(context).record();
  return interpolate(text, *record->toFlatJson());
}

std::string ZQLettrixInterpolationProvider::doInterpolate(BuildContext& context, const std::string& text,
                                                          const ValueMap& data) {
  // An empty map counts as no data and leads to the record's fields. When data is given the record
  // is not looked up, so that path needs no record model above the context.
  if (!data.empty()) return LettrixInterpolationProvider::doInterpolate(context, text, data);
  return doInterpolate(context, text);
}

void ZQLettrixScriptingProvider::onBeforeRender(BuildContext& context, CanvasModel& canvasModel) {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQLettrixScriptingProvider"));
  doDemoTransparentPlaceholder(canvasModel);
  // Each call handles one group of names, so the step runs three times; the first call passes none
  // and leaves them to the callee.
  doPrijsDoorhaling(context, canvasModel);
  doPrijsDoorhaling(context, canvasModel, {"vanPrijsEuros", "vanPrijsCenten", "vanPrijsLijn"});
  doPrijsDoorhaling(context, canvasModel, {"voorPrijsEuros", "voorPrijsCenten", "voorPrijsLijn"});
}

void ZQLettrixScriptingProvider::onAfterRender(BuildContext&, CanvasModel&) {
  // Leaves the canvas untouched; only the trace is written.
  ZQTracerMixin::trace(engine::log::Logger::get("ZQLettrixScriptingProvider"));
}

std::shared_ptr<LettrixInterpolationProvider> editionInterpolationProvider(BuildContext& context) {
  auto set = ZQProvider<ZQMetadataCallbackProviders>::maybeOf(context, false);
  // The cast gives null both for an empty member and for an object of another type, so either case
  // ends at the application's provider. That one is new on each call, so a caller that wants to
  // keep one instance must hold on to it.
  auto own = set ? std::dynamic_pointer_cast<LettrixInterpolationProvider>(set->lettrixInterpolationProvider) : nullptr;
  return own ? own : std::make_shared<ZQLettrixInterpolationProvider>();
}

std::shared_ptr<LettrixScriptingProvider> editionScriptingProvider(BuildContext& context) {
  auto set = ZQProvider<ZQMetadataCallbackProviders>::maybeOf(context, false);
  // Decided separately from the interpolation provider: a set may supply one of the two and leave
  // the other to the application.
  auto own = set ? std::dynamic_pointer_cast<LettrixScriptingProvider>(set->lettrixScriptingProvider) : nullptr;
  return own ? own : std::make_shared<ZQLettrixScriptingProvider>();
}

}  // namespace tavrix::lettrix
