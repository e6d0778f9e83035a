#pragma once

// An area's own text catalogue: the texts of one application or feature, in
// English and Dutch side by side, kept in that area's folder so that adding a
// text rebuilds only the files that show the area's texts. The entries are
// written as those of the main catalogue (tavrix_text_entries.inc) and take
// the language of the TavrixText they are made from.
//
//   // applications/campaign/texts/zq_campaign_texts.h
//   class ZQCampaignTexts final : public TextArea {
//    public:
//     using TextArea::TextArea;
//     static ZQCampaignTexts of(engine::view::BuildContext& context) { return ZQCampaignTexts(TavrixText::of(context)); }
//   #include "core/translations/text_area_begin.inc"
//   #include "applications/campaign/texts/zq_campaign_texts.inc"
//   #include "core/translations/text_area_end.inc"
//   };
//
//   // in a view: const auto texts = ZQCampaignTexts::of(context); Text(texts.publishWeek())
//   // in a headless model: ZQCampaignTexts(TextLanguage::nl).publishWeek()
//
// Every area also lists its pairs once, in one .cpp of the area, so that the
// tests that walk the pages in Dutch know every English text that has a Dutch
// one (allTextPairs):
//
//   #include "core/translations/text_area_listing_begin.inc"
//   #include "applications/campaign/texts/zq_campaign_texts.inc"
//   #include "core/translations/text_area_listing_end.inc"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/translations/tavrix_text.h"

namespace tavrix {

class TextArea {
 public:
  explicit TextArea(TextLanguage language) : language_(language) {}
  explicit TextArea(const TavrixText& texts) : language_(texts.language()) {}

  TextLanguage language() const { return language_; }

 protected:
  std::string_view pick(std::string_view en, std::string_view nl) const {
    const std::string_view forms[] = {en, nl};
    return forms[static_cast<int>(language_)];
  }
  std::string fill(std::string_view en, std::string_view nl, std::initializer_list<std::string_view> values) const {
    return substituteTextValues(pick(en, nl), values);
  }
  std::string count(long long n, std::string_view en1, std::string_view enN, std::string_view en0,
                    std::string_view nl1, std::string_view nlN, std::string_view nl0) const {
    if (language_ == TextLanguage::en) return countedText(n, en1, enN, en0);
    return countedText(n, nl1, nlN, nl0);
  }

 private:
  TextLanguage language_;
};

// One English text of the catalogues and its Dutch counterpart.
struct TextPair {
  std::string_view en;
  std::string_view nl;
};

// Every pair of the main catalogue and of the areas that listed themselves.
std::vector<TextPair> allTextPairs();

namespace detail {
struct TextAreaListing {
  TextAreaListing(std::initializer_list<TextPair> pairs);
};
}  // namespace detail

}  // namespace tavrix

