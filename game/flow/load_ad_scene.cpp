/*
 * Hands this button's scene change to the static loader in LoadingAdScript.
 */
#include "game/flow/load_ad_scene.h"

#include "game/flow/loading_ad_script.h"

void LoadAdScene::load() { LoadingAdScript::LoadScene(); }
