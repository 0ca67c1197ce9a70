#pragma once

/// The game's sorting layers, in draw order: the scenery, the stations' things, and what a
/// finger carries above them all.
enum class SortingLayer { Default, DefaultLayer, DragLayer };
/// Their names in the scene files, in the same order.
inline constexpr const char* kSortingLayerNames[] = {"Default", "Default_Layer", "Drag_Layer"};

/// A sprite's layer (its place in the engine's list of layers) is this one.
constexpr bool operator==(int layer, SortingLayer named) { return layer == int(named); }
