#pragma once

// A customer edition as data: what one scaffold, model, controller and
// drawer make of it. Every edition but the default one is a customer
// edition; they come in two kinds:
//
// - cookie editions (WistarCo, Qo, TalvoMediaManager, Brantel): the drawer
//   stands fixed at the left, the full drawer with a logo header and a
//   storage bar, a per-user setting for the icons-only drawer, tabs hidden,
//   filled buttons, and the dashboard opens by itself after sign-in;
// - plain editions (Fenwo, TalvoMerisk): the basic drawer with a title
//   header slides in, tabs shown, icon buttons in the accent colour, a
//   dark-mode toggle in the bar.
//
// ZQEditions holds the seven; the component registry creates each one's
// scaffold, login screen, desktop picture and tab strip from its tags.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/scaffold/zq_render_gates.h"

namespace tavrix {

class MetadataDefinitionsStore;
class ZQCustomerCallbackProviders;
class ZQCustomerConfiguration;

enum class ZQEditionKind { cookie, plain };

// The application bar's title: nothing, or the customer's logo and title.
enum class ZQEditionTitle { empty, customer };

// The signed-out desktop of an edition: its login background and dialog.
struct ZQEditionLoginScreen {
  std::string logo{};
  std::string illustration{};
  std::string title{};
  std::string subtitle{};
};

struct ZQEdition {
  // The folder name, which is also the snake-case name of its customer
  // ("talvo_media_manager" for "TalvoMediaManager") and of its desktop
  // configuration document.
  std::string name{};
  // Its components' tags begin with "zq-" and this ("zq-qo-scaffold").
  std::string tagName{};
  ZQEditionKind kind = ZQEditionKind::cookie;
  ZQGateRules gates{};
  // The per-user settings are stored under this followed by the customer's
  // name (cookie editions).
  std::string cookieSettingsPrefix{};
  // The drawer header's logo (full drawer).
  std::string logo{};
  ZQEditionTitle title = ZQEditionTitle::customer;
  // The whole scaffold is made anew when the effective customer changes.
  bool scaffoldKeyedByCustomer = false;
  // The dashboard opens again after every change of the user model and
  // after an impersonation ends.
  bool dashboardFollowsUser = false;
  std::function<std::shared_ptr<ZQCustomerConfiguration>()> configuration{};
  // None: the edition leaves the shared callback providers as they are.
  std::function<std::shared_ptr<ZQCustomerCallbackProviders>(std::shared_ptr<MetadataDefinitionsStore>)>
      callbackProviders{};
  std::optional<ZQEditionLoginScreen> loginScreen{};
  // The desktop's full-size picture; empty for none.
  std::string desktopBackground{};

  bool cookie() const { return kind == ZQEditionKind::cookie; }
  std::string tag(std::string_view component) const { return "zq-" + tagName + "-" + std::string(component); }
  std::string scaffoldTag() const { return tag("scaffold"); }
};

namespace ZQEditions {

// The default edition's name: its scaffold has no drawer (ZQDefaultScaffold).
inline constexpr std::string_view kDefault = "default";

// The six customer editions, in the order wistar_co, qo, fenwo,
// talvo_merisk, talvo_media_manager, brantel.
const std::vector<ZQEdition>& customerEditions();
// The customer edition of that name, or none.
const ZQEdition* find(std::string_view name);
// Every edition's name, the default one first.
std::vector<std::string> names();

// The edition a customer name stands for: the edition whose name equals it
// when case, blanks, "_" and "-" are ignored ("TalvoMediaManager",
// "talvo_media_manager", "Default"); none otherwise.
std::optional<std::string> forCustomer(std::string_view customerName);
// The scaffold tag of an edition ("zq-default-scaffold" for the default).
std::string scaffoldTag(std::string_view editionName);

}  // namespace ZQEditions

}  // namespace tavrix
