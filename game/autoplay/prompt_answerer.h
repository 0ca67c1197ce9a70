#pragma once
#include <string>
#include <vector>

/// What every scene's player leaves to one pair of hands: the ads and the pop-ups that
/// may come up anywhere. A full-screen ad is watched (a rewarded video to its reward) and
/// closed; the first-launch privacy pop-up, the consent question, the rate-us prompt and
/// the video notices are answered as a child with a careful grown-up would.
class PromptAnswerer {
 public:
  /// Buttons that answer a pop-up, tapped whenever one of them can be pressed.
  static inline const std::vector<std::string> answers{"PrivacyPopUp/AcceptButton", "ConsentPanel/NoButton",
                                                       "RateUs/PopUp/LaterButton", "NoInternetPopUp/OKButton",
                                                       "RewardedVideoNotAvailablePopUp/OKButton"};

  /// Call after every frame; true while it has the pointer (the player's hands wait).
  bool afterFrame();
  /// The ads it closed and the pop-ups it answered, for the report.
  int adsClosed() const { return adsClosed_; }
  int answered() const { return answered_; }

 private:
  void tapScreenAt(float x, float y);
  bool releasePending_ = false;
  float releaseX_ = 0, releaseY_ = 0;
  double adSeenFor_ = 0;
  int adsClosed_ = 0, answered_ = 0;
};
