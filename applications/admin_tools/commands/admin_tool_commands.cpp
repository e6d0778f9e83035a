#include "applications/admin_tools/commands/admin_tool_commands.h"

#include <functional>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "applications/admin_tools/zq_admin_app_model.h"
#include "applications/admin_tools/zq_admin_tools_texts.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

using Context = ZQAdminToolCommandContext;

// The question every tool asks first.
ZQCommandQuestion areYouSure(const TavrixText& texts, std::string question) {
  return {.title = std::string(texts.areYouSure()),
          .text = std::move(question),
          .icon = material::ZQIcons::warning,
          .tone = ZQQuestionTone::danger,
          .width = 640};
}

// Asks each question in turn; runs the tool once every answer was "yes".
ea::Future<void> askThenRun(Context c, std::vector<ZQCommandQuestion> questions,
                            std::function<ea::Future<void>(ZQAdminAppModel&)> tool) {
  for (const auto& question : questions) {
    auto asking = c.runner.confirm(question);
    if (!co_await c.guard.bind(asking)) co_return;
  }
  auto running = tool(*c.model);
  co_await c.guard.bind(running);
}

class AskedToolCommand final : public ZQCommand<Context> {
 public:
  using Question = std::string (*)(const TavrixText& texts);
  using Tool = ea::Future<void> (ZQAdminAppModel::*)();
  AskedToolCommand(Question question, Tool tool) : question_(question), tool_(tool) {}

  ea::Future<void> run(Context c) const override {
    auto question = areYouSure(c.texts, question_(c.texts));
    return askThenRun(std::move(c), {std::move(question)}, [tool = tool_](ZQAdminAppModel& model) {
      return (model.*tool)();
    });
  }

 private:
  Question question_;
  Tool tool_;
};

// The restart asks twice: once whether, once more with what it does.
class RestartCommand final : public ZQCommand<Context> {
 public:
  ea::Future<void> run(Context c) const override {
    const std::string title(c.texts.serverRestart());
    const ZQAdminToolsTexts texts(c.texts);
    std::vector<ZQCommandQuestion> questions{
        areYouSure(c.texts, title),
        {.title = title,
         .text = std::string(texts.restartDescription()) + "\n\n" + std::string(c.texts.areYouSure()),
         .icon = material::ZQIcons::restart,
         .tone = ZQQuestionTone::danger,
         .width = 640}};
    return askThenRun(std::move(c), std::move(questions), [](ZQAdminAppModel& model) { return model.restart(); });
  }
};

class FutureCallsCommand final : public ZQCommand<Context> {
 public:
  ea::Future<void> run(Context c) const override { return c.model->listFutureCalls(); }
};

}  // namespace

const ZQCommand<Context>& adminToolCommandFor(ZQAdminTool tool) {
  static const AskedToolCommand maintenance(
      [](const TavrixText& t) { return std::string(ZQAdminToolsTexts(t).maintenanceQuestion()); },
      &ZQAdminAppModel::maintenance);
  static const AskedToolCommand updateScripts(
      [](const TavrixText& t) { return std::string(ZQAdminToolsTexts(t).scriptsDescription()); },
      &ZQAdminAppModel::updateScripts);
  static const AskedToolCommand updateServer(
      [](const TavrixText& t) { return std::string(ZQAdminToolsTexts(t).serverDescription()); },
      &ZQAdminAppModel::updateServer);
  static const RestartCommand restart;
  static const FutureCallsCommand futureCalls;
  switch (tool) {
    case ZQAdminTool::maintenance: return maintenance;
    case ZQAdminTool::updateScripts: return updateScripts;
    case ZQAdminTool::updateServer: return updateServer;
    case ZQAdminTool::restart: return restart;
    case ZQAdminTool::futureCalls: return futureCalls;
  }
  return futureCalls;
}

}  // namespace tavrix
