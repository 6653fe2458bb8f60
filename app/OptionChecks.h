#pragma once
// Checks for command-line values whose failures read as one plain sentence, e.g.
// "--frames: must be a whole number from 0 to 100000000, not '-1'".
#include <CLI/CLI.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace app {

/// A decimal integer in [lo, hi] (no sign on unsigned ranges, no fraction, no exponent).
CLI::Validator WholeNumber(int64_t lo, int64_t hi);
/// A decimal number in [lo, hi], finite.
CLI::Validator Number(double lo, double hi);
/// One of the listed words, exactly.
CLI::Validator OneOf(std::initializer_list<const char*> words);

}  // namespace app
