#pragma once
#include <string>

/// The address of the game's page in the store, for the package name it is published under.
std::string storePage(const std::string& packageName);
