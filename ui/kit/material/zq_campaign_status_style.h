#pragma once

// How a campaign week's status (ZQCampaignStatus) looks in the desktop kit:
// its folder icon for the signed-in user's roles, and its colour and text
// colour from the theme's campaign record (ZQCampaignThemeExtension).

#include "core/models/shared/app_helpers.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_theme_data.h"

namespace tavrix {

class IStoreUserInfo;

class ZQCampaignStatusStyle {
 public:
  // edit: folder; published: folderCheck for a root user, a manager or an
  // administrator, folderPen for everybody else; approved: folderLock.
  static material::ZQIcons icon(ZQCampaignStatus status, const IStoreUserInfo& user);
  // The record's colour for selected items when selected, else its colour
  // for the status; white when the theme has no record or the colour is not
  // set.
  static Color color(ZQCampaignStatus status, const ZQThemeData& theme, bool selected);
  // The text colour on color(): when selected, the record's text colour for
  // selected items, else the theme's primary colour; otherwise the record's
  // text colour for the status. Black at 87 % opacity when the theme has no
  // record or the status's text colour is not set.
  static Color onColor(ZQCampaignStatus status, const ZQThemeData& theme, bool selected);
  // What a week's tile writes its texts and icons in: onColor(), as it
  // shows over the tile on the application's page, where that reads there
  // (4.5:1, or the ratio given), else brought to read (the approved week's
  // light grey does not on white, nor a see-through chosen tile's ink on a
  // dark page). Small texts aim higher: the strokes of their letters seldom
  // cover a whole pixel, so the screen shows less than the ink's contrast.
  static Color ink(ZQCampaignStatus status, const ZQThemeData& theme, bool selected, double ratio = 4.5);
};

}  // namespace tavrix
