#pragma once
// A record class that also answers to text names. The composition root creates
// one instance of each such class with its argument-less constructor and
// registers its aliases on the bus.
#include <string>
#include <vector>

class IEventAlias {
 public:
  virtual ~IEventAlias() = default;
  virtual std::vector<std::string> Aliases() const = 0;
};
