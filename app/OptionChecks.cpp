/*
 * Builds validators for CLI11, which reads an empty string as acceptance and other text as the
 * error to show. The limits and words are captured by value, so a validator outlives the call that
 * made it.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace app {

CLI::Validator WholeNumber(int64_t lo, int64_t hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // Parsing stops at the first character that does not fit, so "12x" and "3.5" fail because
        // ptr is short of end.
        if (ec != std::errc() || ptr != end || text.empty() || value < lo || value > hi)
          return fmt::format("must be a whole number from {} to {}, not '{}'", lo, hi, text);
        return {};
      },
      "");
}

CLI::Validator Number(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // from_chars accepts "nan", which would slip past both range comparisons, hence the
        // isfinite test.
        if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value) || value < lo || value > hi)
          return fmt::format("must be a number from {} to {}, not '{}'", lo, hi, text);
        return {};
      },
      "");
}

CLI::Validator OneOf(std::initializer_list<const char*> words) {
  // Copied because the array behind an initializer_list may be gone when the validator runs.
  std::vector<std::string> list(words.begin(), words.end());
  return CLI::Validator(
      [list](std::string& text) -> std::string {
        for (const std::string& word : list)
          if (text == word) return {};
        std::string all;
        for (const std::string& word : list) all += (all.empty() ? "" : ", ") + word;
        return fmt::format("must be one of {}, not '{}'", all, text);
      },
      "");
}

}  // namespace app
