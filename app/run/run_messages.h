/*
 * Each text is an inline constexpr array, so every file that includes this header shares one
 * definition of it.
 */
#pragma once
// The run's message texts.

inline constexpr char kDevscoutMissing[] = "\"devscout tool\" not found";
// The mark in "can´t" is U+00B4 ACUTE ACCENT.
inline constexpr char kOnlyCpuFound[] =
    "ERROR: Only CPU as OpenCL device found = your gpu (hardware) can\xC2\xB4t do OpenCL at all OR OpenCL drivers "
    "didnt know gpu";
inline constexpr char kBandwidthError[] = "ERROR in  bandwidth measure task";
inline constexpr char kSollmarkMissing[] = "\"OpenCL_Sollmark\" not found";
inline constexpr char kOpenClFailed[] = "ERROR: Failed to initialize OpenCL";
inline constexpr char kSollmarkTimedOut[] = "ERROR: \"OpenCL_Sollmark\" did not end within 5 minutes and was stopped";
