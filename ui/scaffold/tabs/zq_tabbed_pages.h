#pragma once

// A tab view: a strip of tabs over the pages, all pages built and kept
// alive, the one at the selected index shown. Without the strip when there
// is exactly one page or it is switched off. The desktop's tab container
// shows the running applications with it; applications use it for pages of
// their own.
//
//   ZQTabbedPages::make({.pages = {general, details}, .selectedIndex = 0,
//                        .onChanged = [this](int index) { ... }})
//
// A new selected index with the same number of pages moves the selection
// and reports it to onChanged, as a tap on a tab does; a new number of pages
// starts a new selection at the selected index and reports nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_tab_page.h"
#include "ui/scaffold/tabs/zq_tab_controller.h"

namespace tavrix {

struct ZQTabbedPagesParams {
  engine::view::KeyPtr key{};
  bool showTabs = true;
  std::vector<ZQTabPagePtr> pages{};
  int selectedIndex = 0;
  std::function<void(int index)> onChanged{};
};

class ZQTabbedPages final
    : public engine::view::ParamsView<ZQTabbedPages, ZQTabbedPagesParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The height of the strip of tabs.
  static constexpr double kStripHeight = 56;
};

class ZQTabbedPagesState final : public engine::view::State<ZQTabbedPages> {
 public:
  void initState() override;
  void didUpdateView(const ZQTabbedPages& oldView) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  // Moves the selection to index, as a tap on its tab does.
  void navigateTo(int index);
  const ZQTabController& controller() const { return *controller_; }

 private:
  void makeController(int index, int length);
  void dropController();
  void ON_ControllerChanged();

  std::unique_ptr<ZQTabController> controller_;
  engine::view::ListenerId listener_ = 0;
};

// The tab of a page: a plain page's caption in the colour its field key
// gives; an application's caption component.
engine::view::ViewPtr zqRenderTab(engine::view::BuildContext& context, const ZQTabPagePtr& page);
// The body of a page: a plain page's content on the theme's surface; an application's
// component, or nothing when it was not built.
engine::view::ViewPtr zqRenderPage(const ZQTabPagePtr& page);

}  // namespace tavrix
