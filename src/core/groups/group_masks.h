#pragma once

#include <QStringList>

#include <array>

// The six user groups, numbered 0-5.
constexpr int kUserGroupCount = 6;

// One ordered list of masks per user group: the global lists, and those of each server and channel item.
using CGroupMasks = std::array<QStringList, kUserGroupCount>;
