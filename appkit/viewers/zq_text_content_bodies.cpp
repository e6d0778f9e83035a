// The bodies of the six viewers of a text: plain text, code, JSON, XML,
// Markdown and HTML. All fetch the text the same way
// (zq_text_content_download.h), the plain text as its bytes, and keep it
// once it has come.

#include <algorithm>
#include <memory>

#include "appkit/viewers/zq_content_links.h"
#include "appkit/viewers/zq_content_transforms.h"
#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_text_content_download.h"
#include "appkit/viewers/zq_text_models.h"
#include "appkit/viewers/zq_viewer_texts.h"
#include "core/json/json_object_v2.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/rich_document.h"
#include "engine/view/rich_text.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/text_metrics.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/viewers/zq_xml_viewer.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_monospace_font.h"
#include "ui/kit/material/zq_theme_data.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr double kTextSize = ZQTextLinesList::kTextSize;

// The download every text body shares; the body turns the text into its
// content.
class TextBody : public ZQFileContentBody {
 public:
  using ZQFileContentBody::ZQFileContentBody;

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t version) override {
    ZQTracerMixin::trace(*context_.logger);
    const auto customer = context_.user ? context_.user->customerId() : std::nullopt;
    auto downloading = download(customer.value_or(0), file->id.value_or(0), version);
    auto text = co_await context_.guard->bind(downloading);
    file_ = file;
    setText(std::move(text));
    context_.changed();
  }

 protected:
  // The file's content as setText takes it: decoded as UTF-8.
  virtual engine::async::Future<std::string> download(std::int64_t customer, std::int64_t file, std::int64_t version) {
    return ZQTextContentDownload::download(*context_.client, customer, file, version);
  }
  virtual void setText(std::string text) = 0;
  std::shared_ptr<TavrixFile> file_;
};

// Plain text: the lines in rows of the monospace font, wrapped at the
// columns the body's width holds, built only where they are in view. It
// takes the file's bytes as they came: its rows decode them as they cut
// them, so that the first rows show before the last bytes are decoded.
class PlainTextBody final : public TextBody {
 public:
  using TextBody::TextBody;

  ViewPtr build(ev::BuildContext&) override {
    if (!bytes_) return ev::Empty();
    // The monospace font is the kit's own, registered as it is built.
    return material::ZQMonospaceFont::make({.child = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) -> ViewPtr {
      const ev::TextStyle style{.family = material::ZQMonospaceFont::kFamily, .size = kTextSize};
      const double column = std::max(1.0, ev::measureText("0000000000", style).width / 10);
      const auto columns = static_cast<std::size_t>(std::max(20.0, (size.width - 20 - 16) / column));
      if (!lines_ || lines_->columns() != columns) {
        lines_ = std::make_shared<ZQTextLines>(ZQTextLines::fromBytes(bytes_, columns));
      }
      return ev::Padding({.padding = {.left = 20, .top = 20, .bottom = 20}, .child = ZQTextLinesList::make(lines_)});
    }})});
  }

  engine::async::Future<std::string> download(std::int64_t customer, std::int64_t file, std::int64_t version) override {
    return ZQTextContentDownload::downloadBytes(*context_.client, customer, file, version);
  }

 private:
  void setText(std::string bytes) override {
    bytes_ = std::make_shared<const std::string>(std::move(bytes));
    lines_.reset();
  }
  std::shared_ptr<const std::string> bytes_;
  std::shared_ptr<ZQTextLines> lines_;
};

// Source code: the desktop's source view, read-only, its language by the
// file's extension, its colours following dark mode.
class CodeBody final : public TextBody {
 public:
  using TextBody::TextBody;

  ViewPtr build(ev::BuildContext& context) override {
    if (!file_) return ev::Empty();
    const bool dark = ZQMaterialTheme::dataOf(context).isDark();
    return ev::CodeView({.text = {.controller = controller_, .wrap = false, .readOnly = true},
                         .fileName = file_->name,
                         .lineNumbers = true,
                         .dark = dark});
  }

 private:
  void setText(std::string text) override { controller_->setText(std::move(text)); }
  std::shared_ptr<ev::TextEditingController> controller_ = std::make_shared<ev::TextEditingController>();
};

// JSON: a tree of rows whose objects and arrays open and close with a click.
class JsonBody final : public TextBody {
 public:
  using TextBody::TextBody;

  ViewPtr build(ev::BuildContext& context) override {
    // A text that gives no tree says why.
    if (!failure_.empty()) {
      return ev::Padding({.padding = ev::EdgeInsets::all(20), .child = ev::Text(ZQViewerTexts::of(context).jsonNotRead(failure_))});
    }
    return ZQJsonTreeList::make(tree_, context_.guard->bind([this](std::size_t row) {
      tree_->toggle(row);
      context_.changed();
    }));
  }

 private:
  void setText(std::string text) override {
    failure_.clear();
    auto content = ZQContentTransforms::jsonContent(text, &failure_);
    tree_ = std::make_shared<ZQJsonTree>(Value(content->toMap()));
  }
  std::shared_ptr<ZQJsonTree> tree_ = std::make_shared<ZQJsonTree>(Value(ValueMap::make()));
  std::string failure_;
};

// XML: the project's XML viewer, formatting on its worker.
class XmlBody final : public TextBody {
 public:
  using TextBody::TextBody;

  ViewPtr build(ev::BuildContext&) override {
    return ev::Padding({.padding = {.left = 20, .top = 20, .bottom = 20}, .child = ZQXmlViewer::make({.xml = text_})});
  }

 private:
  void setText(std::string text) override { text_ = std::move(text); }
  std::string text_;
};

// Markdown, and HTML read as Markdown: the rich-text document, whose links
// go through the viewers' link rules.
class MarkdownBody final : public TextBody {
 public:
  MarkdownBody(ZQFileContentContext context, bool html) : TextBody(std::move(context)), html_(html) {}

  ViewPtr build(ev::BuildContext& context) override {
    const auto& style = ZQMaterialTheme::of(context);
    const auto* texts = &TavrixText::of(context);
    auto onLink = context_.guard->bind([this, texts](const std::string& target) { ON_Hyperlink(target, *texts); });
    return ev::Padding({.padding = {.top = 20},
                        .child = ev::RichDocument({.blocks = blocks_,
                                                   .style = {.size = 14},
                                                   .colors = {.codeGround = style.colors.surfaceContainerHigh,
                                                              .rule = style.colors.outlineVariant},
                                                   .onLink = onLink})});
  }

  // What the document holds, for tests.
  const std::string& markdown() const { return markdown_; }

 private:
  void setText(std::string text) override {
    markdown_ = html_ ? ZQContentTransforms::htmlToMarkdown(text) : std::move(text);
    blocks_ = ZQContentTransforms::markdownBlocks(markdown_, {.monospaceFamily = material::ZQMonospaceFont::kFamily});
  }
  void ON_Hyperlink(const std::string& target, const TavrixText& texts) {
    ZQTracerMixin::trace(*context_.logger, target);
    ZQContentLinks::open(target, context_.bus, texts);
  }

  const bool html_;
  std::string markdown_;
  std::vector<ev::RichBlock> blocks_;
};

}  // namespace

std::unique_ptr<ZQFileContentBody> makeTextContentBody(ZQFileContentViewerType type, ZQFileContentContext context) {
  switch (type) {
    case ZQFileContentViewerType::code:
      return std::make_unique<CodeBody>(std::move(context));
    case ZQFileContentViewerType::json:
      return std::make_unique<JsonBody>(std::move(context));
    case ZQFileContentViewerType::xml:
      return std::make_unique<XmlBody>(std::move(context));
    case ZQFileContentViewerType::markdown:
      return std::make_unique<MarkdownBody>(std::move(context), false);
    case ZQFileContentViewerType::html:
      return std::make_unique<MarkdownBody>(std::move(context), true);
    default:
      return std::make_unique<PlainTextBody>(std::move(context));
  }
}

std::unique_ptr<ZQFileContentBody> ZQFileContentBody::make(ZQFileContentViewerType type, ZQFileContentContext context) {
  switch (type) {
    case ZQFileContentViewerType::pdf:
      return makePdfContentBody(std::move(context));
    case ZQFileContentViewerType::image:
      return makeImageContentBody(std::move(context));
    case ZQFileContentViewerType::video:
      return makeVideoContentBody(std::move(context));
    case ZQFileContentViewerType::font:
      return makeFontContentBody(std::move(context));
    case ZQFileContentViewerType::spreadsheet:
      return makeSpreadsheetContentBody(std::move(context));
    default:
      return makeTextContentBody(type, std::move(context));
  }
}

}  // namespace tavrix

#include "core/translations/text_area_listing_begin.inc"
#include "appkit/viewers/zq_viewer_texts.inc"
#include "core/translations/text_area_listing_end.inc"
