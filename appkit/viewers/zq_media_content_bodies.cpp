// The bodies of the viewers of pictures and other files: the PDF's preview
// pages in a paged gallery, an image (SVG, animated GIF or a zoomable
// picture), a video's notice with the way out to an external program, a
// font's name set in itself, and a spreadsheet's first rows.

#include <algorithm>
#include <map>
#include <memory>

#include "appkit/viewers/zq_content_links.h"
#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_text_content_download.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/services/download_services.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/async/future.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/picture_view.h"
#include "lists/pager/zq_data_pager.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_font_info_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/components/viewers/zq_font_preview_item.h"
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// A viewer's button whose icon says what it does: the icon stays beside the
// label also under a theme that leaves icons beside labels out.
ViewPtr withIconBesideLabel(ViewPtr button) {
  return ZQMaterialTheme::restyled(
      [](ZQMaterialStyle& style) {
        style.button.iconButtonIcon = true;
        style.button.filledIcon = true;
        style.button.outlinedIcon = true;
      },
      std::move(button));
}

material::ZQTextCallback textOf(std::string text) {
  return [text = std::move(text)] { return text; };
}

std::int64_t effectiveCustomer(const ZQFileContentContext& context) {
  const auto customer = context.user ? context.user->customerId() : std::nullopt;
  return customer.value_or(0);
}

// The download link of the file's version, asked in the effective
// customer's name; "" when the service has none. Bound to the viewer.
engine::async::Future<std::string> downloadLink(const ZQFileContentContext& context, const TavrixFile& file,
                                                std::int64_t version) {
  auto linking = FileDownloadService::request(*context.client, effectiveCustomer(context), file.id.value_or(0), version);
  auto link = co_await context.guard->bind(linking);
  co_return link.value_or("");
}

// The "Authorization" header value of the session's key store, asked once
// as the viewer starts: pending, then present or none (no key store, or no
// key in it). The bodies say which of their pictures wait for it.
class ZQAuthorizationHeader {
 public:
  explicit ZQAuthorizationHeader(const ZQFileContentContext& context) {
    auto keys = context.client ? context.client->authenticationKeyManager() : nullptr;
    if (!keys) {
      state_ = State::none;
      return;
    }
    ask(context, std::move(keys));
  }
  bool answered() const { return state_ != State::pending; }
  bool present() const { return state_ == State::present; }

 private:
  // On a later turn, so that the answer never comes while the viewer is
  // still being set up.
  engine::async::Future<void> ask(ZQFileContentContext context,
                                  std::shared_ptr<engine::rpc::AuthenticationKeyManager> keys) {
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await context.guard->bind(turn);
    auto asking = engine::rpc::authorizationHeader(keys);
    const auto value = co_await engine::async::outcomeOf(*context.guard, asking);
    state_ = !value.failed() && value.value() ? State::present : State::none;
    context.changed();
  }

  enum class State { pending, none, present };
  State state_ = State::pending;
};

// ---- PDF -------------------------------------------------------------------

// The pages the service draws of a PDF: their count (the previews made once
// when there are none), a link per page asked one after the other, and the
// page pictures fetched as the gallery comes to them. The footer's pager,
// the record lists' own over the viewer's paging model of one page a PDF
// page, moves the gallery; a swipe in the gallery moves only the gallery, so
// that the pager's next and previous count from the page it chose last.
class PdfBody final : public ZQFileContentBody {
 public:
  explicit PdfBody(ZQFileContentContext context) : ZQFileContentBody(std::move(context)), authorization_(context_) {
    pagerListener_ = paging_->addListener(context_.guard->bind([this] { ON_DataPaging(); }));
  }

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t) override {
    ZQTracerMixin::trace(*context_.logger);
    try {
      Client& client = *context_.client;
      const std::int64_t customer = file->customerId, id = file->id.value_or(0);
      auto counting = client.tavrixFilePersister.getPreviewCountById(customer, id, TavrixFileStorageEnum::persistent);
      const std::int64_t count = co_await context_.guard->bind(counting);
      if (count == 0 && !generationRequested_) {
        generationRequested_ = true;
        auto generating = client.tavrixPreviewGenerator.create(customer, file->parentId.value_or(0), id, true);
        co_await context_.guard->bind(generating);
        auto again = update(file, file->version);
        co_await context_.guard->bind(again);
        co_return;
      }
      std::map<std::size_t, std::string> links;
      for (std::int64_t i = 0; i < count; ++i) {
        auto linking = client.tavrixStorage.getPreviewLink(client.host(), TavrixFileStorageEnum::persistent, customer, id,
                                                           file->version, i);
        auto link = co_await context_.guard->bind(linking);
        links[static_cast<std::size_t>(i)] = link.value_or("");
      }
      previewLinks_ = std::move(links);
      pictures_.clear();
      paging_->setTake(1);
      ZQPagingModel::Ids numbers, indexes;
      for (std::int64_t i = 0; i < count; ++i) {
        numbers.push_back(i + 1);
        indexes.push_back(i);
      }
      paging_->setData(numbers, indexes, numbers);
      shown_ = static_cast<std::size_t>(std::max(0, paging_->currentPage()));
      auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
      co_await context_.guard->bind(turn);
      isLoading_ = false;
      pageCount_ = static_cast<std::size_t>(count);
      context_.changed();
    } catch (const engine::async::DisposedError&) {
      throw;
    } catch (...) {
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (isLoading_) {
      return ev::Center(ev::Column({.children = {ev::Spinner({.size = 24}), ev::SizedBox({.height = 20}),
                                                 ev::Text(std::string(TavrixText::of(context, TextLanguage::en).pleaseWaitLabel()) + "...")},
                                    .crossAlign = ev::CrossAlign::Center}));
    }
    // The pages are requested with the header value: none is shown before
    // it is there.
    if (!authorization_.present()) return ev::Empty();
    // The pictures of the page shown and its neighbours are fetched.
    for (std::size_t i = shown_ == 0 ? 0 : shown_ - 1; i < std::min(pageCount_, shown_ + 2); ++i) fetchPage(i);
    std::vector<ev::PicturePage> pages;
    for (std::size_t i = 0; i < pageCount_; ++i) {
      auto link = previewLinks_.find(i);
      if (link == previewLinks_.end()) {
        pages.push_back({.placeholder = true});
      } else if (auto picture = pictures_.find(i); picture != pictures_.end()) {
        pages.push_back(picture->second);
      } else {
        pages.push_back({});
      }
    }
    return ev::PictureView({.pages = std::move(pages),
                            .page = shown_,
                            .onPageChanged = context_.guard->bind([this](std::size_t page) { ON_PageChanged(page); }),
                            .initialShare = 0.8,
                            .tooLargeText = zqPictureTooLargeText(context)});
  }

  std::vector<ViewPtr> footer(ev::BuildContext& context) override {
    if (pageCount_ <= 1) return {};
    // The pager's arrows in the page's icon colour where it reads on the
    // footer; a dark theme's grey does not.
    const auto icon = IconTheme::of(context).color;
    const ev::Color preferred = icon ? ev::Palette::current().resolve(*icon).value_or(ev::Color{}) : ev::Color{};
    const ev::Color shown = scaffold_look::readableOn(preferred, scaffold_look::colors().tertiaryContainer);
    return {IconTheme::make({.color = shown}, ZQDataPager::make())};
  }

  // The pager in the footer finds the viewer's paging model above it; the
  // viewer keeps the model, the provider only hands it down.
  ViewPtr wrap(ViewPtr slideout) override {
    return ZQProvider<ZQPagingModel>::make(
        {.create = [paging = paging_](ev::BuildContext&) { return paging; }, .child = std::move(slideout)});
  }

  void dispose() override { paging_->removeListener(pagerListener_); }

 private:
  void fetchPage(std::size_t index) {
    auto link = previewLinks_.find(index);
    if (link == previewLinks_.end() || pictures_.contains(index)) return;
    pictures_[index] = {};
    if (link->second.empty()) {
      pictures_[index] = {.failed = true};
      return;
    }
    fetchPicture(index, link->second);
  }
  engine::async::Future<void> fetchPicture(std::size_t index, std::string link) {
    auto progress = context_.guard->bind([this, index](double share) {
      pictures_[index].progress = share;
      context_.changed();
    });
    auto fetching = ZQTextContentDownload::fetch(*context_.client, std::move(link), progress);
    auto bytes = co_await engine::async::outcomeOf(*context_.guard, fetching);
    if (bytes.failed()) {
      pictures_[index] = {.failed = true};
    } else {
      pictures_[index] = {.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes).value())};
    }
    context_.changed();
  }

  void ON_DataPaging() {
    const int page = paging_->currentPage();
    if (page < 0 || static_cast<std::size_t>(page) >= pageCount_) return;
    shown_ = static_cast<std::size_t>(page);
    context_.changed();
  }
  void ON_PageChanged(std::size_t page) {
    ZQTracerMixin::trace(*context_.logger, std::to_string(page));
    shown_ = page;
    context_.changed();
  }

  ZQAuthorizationHeader authorization_;
  std::shared_ptr<ZQPagingModel> paging_ = std::make_shared<ZQPagingModel>(3);
  engine::view::ListenerId pagerListener_ = 0;
  std::map<std::size_t, std::string> previewLinks_;
  std::map<std::size_t, ev::PicturePage> pictures_;
  bool generationRequested_ = false;
  bool isLoading_ = true;
  std::size_t pageCount_ = 0;
  std::size_t shown_ = 0;
};

// ---- Image ----------------------------------------------------------------

// The kind of picture, by the name of the record the viewer was opened for:
// the text after its last ".", or the whole name.
std::string pictureKind(const std::string& name) {
  const auto dot = name.rfind('.');
  return text::toLower(dot == std::string::npos ? name : name.substr(dot + 1));
}

class ImageBody final : public ZQFileContentBody {
 public:
  explicit ImageBody(ZQFileContentContext context) : ZQFileContentBody(std::move(context)), authorization_(context_) {}

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t version) override {
    ZQTracerMixin::trace(*context_.logger);
    auto linking = downloadLink(context_, *file, version);
    link_ = co_await context_.guard->bind(linking);
    gif_ = pictureKind(context_.payloadRecord()->name) == "gif";
    context_.changed();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (link_.empty()) return ev::Empty();
    // The picture is requested once the header value is known: an animated
    // GIF also without one, any other picture only with one.
    if (!authorization_.answered() || (!gif_ && !authorization_.present())) return ev::Empty();
    if (!fetching_) {
      fetching_ = true;
      fetchPicture();
    }
    if (!gif_ || !page_.bytes) return ev::PictureView({.pages = {page_}, .tooLargeText = zqPictureTooLargeText(context)});
    const TavrixText& texts = TavrixText::of(context, TextLanguage::en);
    auto toggle = context_.guard->bind([this] {
      playing_ = !playing_;
      context_.changed();
    });
    return ev::Column(
        {.children = {ev::Expanded({.child = ev::AnimatedImage({.bytes = page_.bytes, .playing = playing_})}),
                      ev::Padding({.padding = ev::EdgeInsets::all(8),
                                   .child = ev::Row({.children = {withIconBesideLabel(ZQButton::make(
                                                         {.onPressed = toggle,
                                                          .label = textOf(std::string(playing_ ? texts.pause() : texts.play())),
                                                          .icon = playing_ ? material::ZQIcons::pause : material::ZQIcons::play}))},
                                                     .mainAlign = ev::MainAlign::Center})})}});
  }

 private:
  // Started by a build: runs from the next turn on.
  engine::async::Future<void> fetchPicture() {
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await context_.guard->bind(turn);
    auto progress = context_.guard->bind([this](double share) {
      page_.progress = share;
      context_.changed();
    });
    auto fetching = ZQTextContentDownload::fetch(*context_.client, link_, progress);
    auto bytes = co_await engine::async::outcomeOf(*context_.guard, fetching);
    if (bytes.failed()) {
      page_ = {.failed = true};  // the picture's own error display
    } else {
      page_ = {.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes).value())};
    }
    context_.changed();
  }

  ZQAuthorizationHeader authorization_;
  std::string link_;
  bool gif_ = false;
  bool fetching_ = false;
  bool playing_ = true;
  ev::PicturePage page_{};
};

// ---- Video -----------------------------------------------------------------

class VideoBody final : public ZQFileContentBody {
 public:
  using ZQFileContentBody::ZQFileContentBody;

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t version) override {
    ZQTracerMixin::trace(*context_.logger);
    auto linking = downloadLink(context_, *file, version);
    link_ = co_await context_.guard->bind(linking);
    context_.changed();
    initPlayer();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (link_.empty()) return ev::Padding({.padding = {.top = 20}, .child = ev::Center(ev::Spinner({.size = 24}))});
    const auto& texts = TavrixText::of(context);
    auto open = context_.guard->bind([this, texts = &texts] { ON_OpenExternal(*texts); });
    return ev::Padding(
        {.padding = {.top = 20},
         .child = ev::Column({.children = {ev::Text(ev::TextParams{.text = std::string(texts.anInternalViewerForVideoIs()), .wrap = true}),
                                           ev::SizedBox({.height = 20}),
                                           ev::Row({.children = {withIconBesideLabel(ZQButton::make(
                                               {.onPressed = open,
                                                .label = textOf(std::string(texts.openInExternalProgramLabel())),
                                                .icon = material::ZQIcons::openExternal}))}})},
                              .crossAlign = ev::CrossAlign::Start})});
  }

 private:
  void initPlayer() { ZQTracerMixin::trace(*context_.logger); }
  void ON_OpenExternal(const TavrixText& texts) {
    ZQTracerMixin::trace(*context_.logger);
    // A web address goes to the desktop's handler and the viewer stays; one
    // that the desktop cannot open is only logged. Anything else is refused
    // and reported.
    ZQContentLinks::open(link_, context_.bus, texts, nullptr, ZQUnlaunchedLink::logged);
  }

  std::string link_;
};

// ---- Font ------------------------------------------------------------------

class FontBody final : public ZQFileContentBody {
 public:
  using ZQFileContentBody::ZQFileContentBody;

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t) override {
    ZQTracerMixin::trace(*context_.logger);
    auto asking = context_.client->tavrixFontInfo.getInfo(file->customerId, file->parentId.value_or(0), file->id.value_or(0));
    fontInfo_ = co_await context_.guard->bind(asking);
    if (fontInfo_) context_.logger->info(fontInfo_->family);
    context_.changed();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!fontInfo_) return ev::Empty();
    const ev::TextStyle style{.family = fontInfo_->familyParsed,
                              .size = 42,
                              .weight = fontInfo_->weightParsed == "bold" ? 700 : 400,
                              .italic = fontInfo_->styleParsed == "italic"};
    return ev::Padding({.padding = {.top = 20},
                        .child = ZQFontPreviewItem::make({.fontFamily = fontInfo_->familyParsed,
                                                          .style = style,
                                                          .info = createTextStyleInfo(ZQFontStyleFacts::of(style))})});
  }

 private:
  std::shared_ptr<TavrixFontInfoResult> fontInfo_;
};

// ---- Spreadsheet -----------------------------------------------------------

class SpreadsheetBody final : public ZQFileContentBody {
 public:
  static constexpr std::int64_t kRows = 4096;
  using ZQFileContentBody::ZQFileContentBody;

  engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t) override {
    ZQTracerMixin::trace(*context_.logger);
    file_ = file;
    context_.changed();
    co_return;
  }

  ViewPtr build(ev::BuildContext&) override {
    const std::int64_t id = file_ ? file_->id.value_or(0) : 0;
    return ZQConsumer<ZQScaffoldModel>({.builder = [id](ev::BuildContext&, ZQScaffoldModel& scaffold) -> ViewPtr {
      // A wider or narrower slide-out, or another file, makes a new grid.
      const std::string key = std::string(scaffold.fullWidthSlideout() ? "wide" : "normal") + ":" + std::to_string(id);
      return ZQSpreadsheetDataGrid::make({.key = ev::key(key), .fileId = id, .rows = kRows});
    }});
  }

 private:
  std::shared_ptr<TavrixFile> file_;
};

}  // namespace

std::unique_ptr<ZQFileContentBody> makePdfContentBody(ZQFileContentContext context) {
  return std::make_unique<PdfBody>(std::move(context));
}
std::unique_ptr<ZQFileContentBody> makeImageContentBody(ZQFileContentContext context) {
  return std::make_unique<ImageBody>(std::move(context));
}
std::unique_ptr<ZQFileContentBody> makeVideoContentBody(ZQFileContentContext context) {
  return std::make_unique<VideoBody>(std::move(context));
}
std::unique_ptr<ZQFileContentBody> makeFontContentBody(ZQFileContentContext context) {
  return std::make_unique<FontBody>(std::move(context));
}
std::unique_ptr<ZQFileContentBody> makeSpreadsheetContentBody(ZQFileContentContext context) {
  return std::make_unique<SpreadsheetBody>(std::move(context));
}

}  // namespace tavrix
