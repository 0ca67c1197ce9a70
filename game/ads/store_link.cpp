/*
 * Builds the Android market link that opens a package's store page.
 */
#include "game/ads/store_link.h"

std::string storePage(const std::string& packageName) { return "market://details?id=" + packageName; }
