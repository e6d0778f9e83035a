#pragma once

// Registers the licences of what the program ships with the licence
// registry: the libraries' copyright notices (copied by the build from their
// Debian packages into "assets/licences/<library>/copyright") and the icon
// sets' and fonts' licences (copied with them into
// "assets/kit/licences/<package>/"). The files are read only when the
// licences are collected.

#include <string>
#include <vector>

#include "core/platform/license_registry.h"

namespace tavrix {

// The entries of the libraries' notices below directory, one per library.
std::vector<LicenseEntry> libraryLicences(const std::string& directory);
// The entries of the kit packages' licences below directory, one per
// licence file of each package (the README only when a package has no other).
std::vector<LicenseEntry> kitPackageLicences(const std::string& directory);

// Registers both, from the program's assets.
void registerShippedLicences();

}  // namespace tavrix
