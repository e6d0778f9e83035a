// The imposition template editor of the demonstration window, signed in to
// the fake service as its demo user over the development service's demo
// tree, opened on its template "Imposition 4-up.json":
//   imposition_demo --section imposition-editor

#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "imposition/views/zq_imposition_editor.h"
#include "tests/applications/gtk/demo_file_system.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

std::string templateRecordJson() {
  for (const auto& record : frame().records().records("TavrixFile")) {
    if (record.value("name", "") == "Imposition 4-up.json") return record.dump();
  }
  return "{}";
}

const ComponentSection kEditor(
    "imposition-editor",
    [](ev::BuildContext&) {
      return tavrix::demo::withFileSystemStores([](ev::BuildContext&) {
        auto info = ZQApplicationInfo::make({.componentId = "imposition-demo",
                                             .componentTag = "zq-file-record-editor-imposition-app",
                                             .payload = templateRecordJson()});
        return ev::SizedBox({.height = 840, .child = ZQFileRecordEditorImpositionApp::fromMap(nullptr, info->toMap())});
      });
    },
    1500, 880);

}  // namespace
}  // namespace demo
