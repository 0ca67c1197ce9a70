#pragma once
// The ad network's public side in one include, as a game sees an SDK.
#include "engine/adnet/ad_network.h"
#include "engine/adnet/ad_request.h"
#include "engine/adnet/banner_view.h"
#include "engine/adnet/interstitial_ad.h"
#include "engine/adnet/rewarded_ad.h"
