#pragma once
// Marker carried by records that announce a change without data of their own.
// The bus never looks at it.

class IEventSignal {
 public:
  virtual ~IEventSignal() = default;
};
