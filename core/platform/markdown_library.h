#pragma once

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>
#include <cmark-gfm_version.h>

#include "engine/loading/library_calls.h"

namespace tavrix {

// The Markdown library's calls (with its GitHub extensions) that the text
// viewers make, the library opened on the first Markdown document
// (engine/loading/library_calls.h).
struct MarkdownLibrary {
  decltype(&cmark_gfm_core_extensions_ensure_registered) registerExtensions = nullptr;
  decltype(&cmark_find_syntax_extension) findExtension = nullptr;
  decltype(&cmark_gfm_extensions_get_tasklist_item_checked) taskChecked = nullptr;
  decltype(&cmark_parser_new) newParser = nullptr;
  decltype(&cmark_parser_attach_syntax_extension) attachExtension = nullptr;
  decltype(&cmark_parser_feed) feed = nullptr;
  decltype(&cmark_parser_finish) finish = nullptr;
  decltype(&cmark_parser_free) freeParser = nullptr;
  decltype(&cmark_node_free) freeNode = nullptr;
  decltype(&cmark_node_first_child) firstChild = nullptr;
  decltype(&cmark_node_next) next = nullptr;
  decltype(&cmark_node_parent) parent = nullptr;
  decltype(&cmark_node_get_type) type = nullptr;
  decltype(&cmark_node_get_type_string) typeName = nullptr;
  decltype(&cmark_node_get_literal) literal = nullptr;
  decltype(&cmark_node_get_heading_level) headingLevel = nullptr;
  decltype(&cmark_node_get_list_type) listType = nullptr;
  decltype(&cmark_node_get_list_start) listStart = nullptr;
  decltype(&cmark_node_get_url) url = nullptr;
};

// The library's calls, or null where it cannot be opened (logged once). The
// extensions' library loads the core library it is built on, and the names
// of both are found through it.
inline const MarkdownLibrary* markdownLibrary() {
  static const MarkdownLibrary* const loaded = engine::loading::loadCalls<MarkdownLibrary>(
      "libcmark-gfm-extensions.so." CMARK_GFM_VERSION_STRING, "Markdown is shown as plain text",
      [](engine::loading::CallBinder& bind, MarkdownLibrary& calls) {
        bind("cmark_gfm_core_extensions_ensure_registered", calls.registerExtensions);
        bind("cmark_find_syntax_extension", calls.findExtension);
        bind("cmark_gfm_extensions_get_tasklist_item_checked", calls.taskChecked);
        bind("cmark_parser_new", calls.newParser);
        bind("cmark_parser_attach_syntax_extension", calls.attachExtension);
        bind("cmark_parser_feed", calls.feed);
        bind("cmark_parser_finish", calls.finish);
        bind("cmark_parser_free", calls.freeParser);
        bind("cmark_node_free", calls.freeNode);
        bind("cmark_node_first_child", calls.firstChild);
        bind("cmark_node_next", calls.next);
        bind("cmark_node_parent", calls.parent);
        bind("cmark_node_get_type", calls.type);
        bind("cmark_node_get_type_string", calls.typeName);
        bind("cmark_node_get_literal", calls.literal);
        bind("cmark_node_get_heading_level", calls.headingLevel);
        bind("cmark_node_get_list_type", calls.listType);
        bind("cmark_node_get_list_start", calls.listStart);
        bind("cmark_node_get_url", calls.url);
      });
  return loaded;
}

}  // namespace tavrix
