#pragma once

// The campaign weeks' demonstration page, signed in to the fake service as
// the demo user (a root user, so a manager) over a campaign tree in every
// state and the service's campaign endpoint:
//   file_system_demo --section campaign-weeks
// shows the year dropdown, the create, publish and approve buttons and the
// strip of the year's weeks; the customer prepares the shops' order folders
// after publishing, so publishing shows their progress.

#include <cstdint>
#include <memory>

namespace tavrix {
class ZQCampaignModel;
namespace fake {
class FakeCampaigns;
}
}  // namespace tavrix

namespace tavrix::demo {

// The page's model while it is shown, and the service's campaign endpoint.
std::shared_ptr<ZQCampaignModel> demoCampaignModel();
fake::FakeCampaigns& demoCampaigns();
void shownModel_set(const std::shared_ptr<ZQCampaignModel>& model);

}  // namespace tavrix::demo
