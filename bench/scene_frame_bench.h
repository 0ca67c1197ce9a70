#pragma once

/// Registers BM_SceneFrame/NAME for every shipped scene.
void registerSceneFrameBenchmarks();
