#pragma once

namespace engine {

// Names T as a type that depends on U: a template body that uses it is
// checked only when instantiated, so it may use a class that is declared but
// not defined where the template is.
template <class T, class U>
struct DependentType {
    using Type = T;
};

}  // namespace engine
