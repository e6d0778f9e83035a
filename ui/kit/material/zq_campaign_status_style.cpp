/*
 * Maps a campaign status to an icon and to colours taken from the theme's palette, where being
 * selected takes precedence over the status. ink() builds on color() and onColor(): it works out
 * what the two look like once blended on the page, and replaces the text colour only when the
 * contrast falls short.
 */
#include "ui/kit/material/zq_campaign_status_style.h"

#include "core/extensions/color_extension.h"
#include "core/models/record_stores/store_user_info.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_colors.h"

namespace tavrix {

using material::ZQIcons;

material::ZQIcons ZQCampaignStatusStyle::icon(ZQCampaignStatus status, const IStoreUserInfo& user) {
  switch (status) {
    case ZQCampaignStatus::edit:
      return ZQIcons::folder;
    case ZQCampaignStatus::published:
      // Roles matter only for this status; the other two give the same icon to everybody.
      return user.isRootUser() || user.isManager() || user.isAdministrator() ? ZQIcons::folderCheck
                                                                             : ZQIcons::folderPen;
    case ZQCampaignStatus::approved:
      return ZQIcons::folderLock;
  }
  return ZQIcons::folder;
}

// The kit's palette resolves the campaign record with the same defaults.
Color ZQCampaignStatusStyle::color(ZQCampaignStatus status, const ZQThemeData& theme, bool selected) {
  const ZQMaterialColorValues colors = ZQMaterialPalette::colorsOf(theme);
  if (selected) return colors.campaignSelected;
  switch (status) {
    case ZQCampaignStatus::edit:
      return colors.campaignEdit;
    case ZQCampaignStatus::published:
      return colors.campaignPublished;
    case ZQCampaignStatus::approved:
      return colors.campaignApproved;
  }
  return colors.campaignEdit;
}

Color ZQCampaignStatusStyle::onColor(ZQCampaignStatus status, const ZQThemeData& theme, bool selected) {
  // Answers before the palette is asked, so without a record even a selected item gets this black;
  // its alpha 0xDD is 221 of 255, about 87 %.
  if (!theme.extensions.campaign) return colorFromArgb32(0xDD000000);
  const ZQMaterialColorValues colors = ZQMaterialPalette::colorsOf(theme);
  if (selected) return colors.campaignOnSelected;
  switch (status) {
    case ZQCampaignStatus::edit:
      return colors.campaignOnEdit;
    case ZQCampaignStatus::published:
      return colors.campaignOnPublished;
    case ZQCampaignStatus::approved:
      return colors.campaignOnApproved;
  }
  return colors.campaignOnEdit;
}

Color ZQCampaignStatusStyle::ink(ZQCampaignStatus status, const ZQThemeData& theme, bool selected, double ratio) {
  using ColorExtension::over;
  // The tile as it shows on the application's page (a record's colour may
  // be see-through).
  const ZQMaterialColorValues colors = ZQMaterialPalette::colorsOf(theme);
  // The background may itself be see-through, so it is laid on opaque white or black first; the
  // contrast below is then measured between colours as they appear.
  const Color page = over(colors.applicationBackground, theme.isLight() ? material::kWhite : colorFromArgb32(0xFF000000));
  const Color ground = over(color(status, theme, selected), page);
  const Color frame = onColor(status, theme, selected);
  const Color shown = over(frame, ground);
  // The test uses the blended colour, but a passing ink is returned unblended, as drawing it on
  // the tile blends it again. Without a record, 0xDD000000 on a white tile shows as grey 34 of
  // 255, roughly 16:1 by the WCAG formula, and is returned as it stands.
  return ColorExtension::contrastRatio(shown, ground) >= ratio ? frame : ColorExtension::readableOn(shown, ground, ratio);
}

}  // namespace tavrix
