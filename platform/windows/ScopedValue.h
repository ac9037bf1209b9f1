#pragma once

// Sets a variable for a scope and puts the old value back on every path,
// an exception included.

#include <utility>

namespace kreslio {

template <class T> class TScopedValue {
public:
  TScopedValue(T& Variable, T Value) : FVariable(Variable), FOld(std::exchange(Variable, std::move(Value))) {}
  ~TScopedValue() { FVariable = std::move(FOld); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

private:
  T& FVariable;
  T FOld;
};

} // namespace kreslio
