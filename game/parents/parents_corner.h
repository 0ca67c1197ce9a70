#pragma once
#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// The grown-ups' corner, behind the parental gate: the switches (each a ParentsSwitch),
/// what the game stores and sends, the website and privacy page (each behind the gate
/// again), full screen where there is one, and Start again after a second question. The
/// back key closes the top-most of its pop-ups, and nothing else hears that press.
class ParentsCorner : public engine::Script, public BackKeyLayer {
 public:
  /// The corner's veil and panel, hidden until the gate is passed.
  SPUD_FIELD(engine::GameObject*, panel);
  /// Hidden where the game cannot fill the screen (the browser, a phone).
  SPUD_FIELD(engine::GameObject*, fullScreenRow);
  SPUD_FIELD(engine::GameObject*, confirmPanel);
  /// What the game keeps and sends, one line each, over the corner.
  SPUD_FIELD(engine::GameObject*, keptPanel);
  SPUD_FIELD(std::string, websiteLink);
  SPUD_FIELD(std::string, privacyLink);

  ParentsCorner();
  void start() override;
  void onDestroy() override;

  bool takesAllInput() const override;
  void backPressed() override;

  /// The grown-ups' button: the gate, then the corner.
  void Open();
  void Close();
  /// Asks once more before progress is forgotten.
  void StartAgain();
  void ConfirmStartAgain();
  void KeepProgress();
  void ShowKept();
  void HideKept();
  void WebsiteButtonPressed();
  void PrivacyPageButtonPressed();
  bool isOpen() const { return panel->activeInTree(); }
};
