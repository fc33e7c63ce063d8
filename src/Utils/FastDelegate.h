// Bound callbacks: an object and one of its member functions, or any callable.
// The names are those the rest of the code uses for loading routines and GUI hooks.
#pragma once

#include <functional>
#include <utility>

namespace fastdelegate {

// An unset delegate holds no callable, and calling it throws std::bad_function_call, so test
// empty() where the delegate may not have been set.
template <typename R = void>
class FastDelegate0
{
public:
    FastDelegate0() = default;
    // Not explicit, so a lambda or free function converts where a delegate is expected. A null
    // function pointer leaves the delegate empty.
    template <typename F>
    FastDelegate0(F f) : mFunction(std::move(f)) {}
    // Only the raw pointer is captured: the object must outlive this delegate and its copies, or
    // the delegate must be cleared first.
    template <typename C>
    FastDelegate0(C* object, R (C::*method)()) : mFunction([object, method]() { return (object->*method)(); }) {}

    R operator()() const { return mFunction(); }
    bool empty() const { return !mFunction; }
    void clear() { mFunction = nullptr; }

private:
    std::function<R()> mFunction;
};

// The argument type comes before the result type, so FastDelegate1<int> takes an int and returns
// nothing.
template <typename P1, typename R = void>
class FastDelegate1
{
public:
    FastDelegate1() = default;
    template <typename F>
    FastDelegate1(F f) : mFunction(std::move(f)) {}
    template <typename C>
    FastDelegate1(C* object, R (C::*method)(P1))
        : mFunction([object, method](P1 p) { return (object->*method)(p); }) {}

    // With a reference type as P1 the callee works on the caller's own object; with a value type
    // it gets a copy.
    R operator()(P1 p) const { return mFunction(p); }
    bool empty() const { return !mFunction; }
    void clear() { mFunction = nullptr; }

private:
    std::function<R(P1)> mFunction;
};

template <typename P1, typename P2, typename R = void>
class FastDelegate2
{
public:
    FastDelegate2() = default;
    template <typename F>
    FastDelegate2(F f) : mFunction(std::move(f)) {}
    // The pointer type has no const, so a const member function does not match and has to be
    // wrapped in a lambda.
    template <typename C>
    FastDelegate2(C* object, R (C::*method)(P1, P2))
        : mFunction([object, method](P1 p1, P2 p2) { return (object->*method)(p1, p2); }) {}

    R operator()(P1 p1, P2 p2) const { return mFunction(p1, p2); }
    bool empty() const { return !mFunction; }
    void clear() { mFunction = nullptr; }

private:
    std::function<R(P1, P2)> mFunction;
};

// The three overloads are told apart by the number of parameters of the method.
template <typename C, typename R>
FastDelegate0<R> MakeDelegate(C* object, R (C::*method)())
{
    return FastDelegate0<R>(object, method);
}

template <typename C, typename P1, typename R>
FastDelegate1<P1, R> MakeDelegate(C* object, R (C::*method)(P1))
{
    return FastDelegate1<P1, R>(object, method);
}

template <typename C, typename P1, typename P2, typename R>
FastDelegate2<P1, P2, R> MakeDelegate(C* object, R (C::*method)(P1, P2))
{
    return FastDelegate2<P1, P2, R>(object, method);
}

}  // namespace fastdelegate
