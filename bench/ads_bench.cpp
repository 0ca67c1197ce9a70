// The ad network's share of a frame: the queue and timers drained, a banner and a
// full-screen ad drawn, with loads coming and going as in a long session.
#include <benchmark/benchmark.h>

#include "engine/adnet/ad_views.h"

namespace {
using namespace engine::adnet;

void BM_AdNetworkFrame(benchmark::State& state) {
  AdSettings settings;
  settings.latency = 0.05;
  auto net = std::make_shared<AdNetwork>(settings);
  AdNetwork::setCurrent(net);
  net->initialize(nullptr);
  net->pump(0.1f);
  AdRequest request = AdRequest::Builder().addKeyword("game").addExtra("npa", "1").build();
  auto banner = std::make_shared<BannerView>("bench-banner", AdSize::SmartBanner, AdPosition::Top);
  banner->loadAd(request);
  auto shown = std::make_shared<InterstitialAd>("bench-shown");
  shown->loadAd(request);
  net->pump(0.1f);
  shown->show();
  // A rewarded ad reloads every few frames, as a failing unit would.
  auto reloading = std::make_shared<RewardedAd>("bench-reloading");
  auto reload = reloading->OnAdLoaded.subscribe([&] { reloading->loadAd(request); });
  reloading->loadAd(request);
  std::vector<engine::DrawItem> items;
  for (auto _ : state) {
    net->pump(1.0f / 60.0f);
    items.clear();
    net->screen().draw(items);
    benchmark::DoNotOptimize(items.data());
  }
  net->closeFront();
}
BENCHMARK(BM_AdNetworkFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
