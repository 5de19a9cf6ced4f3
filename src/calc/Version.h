// Version data of the program, shared by the desktop program and brevant-calc.
#pragma once

namespace brevant::version {

constexpr int kMajor = 3;
constexpr int kMinor = 0;
constexpr int kBug = 0;
constexpr int kNonRelease = 0;
constexpr const char* kStage = "final";
constexpr const char* kShort = "3.0";
constexpr const char* kApplicationName = "Brevant";
constexpr const char* kRights = "Copyright (c) 2026 The Brevant developers. MIT License.";
constexpr const char* kByline = "by the Brevant team";

}  // namespace brevant::version
