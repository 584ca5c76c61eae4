#pragma once
// What a cell parser gives: the value the cell means, or why it means none, in words that a
// preview row shows beside the cell.

#include <optional>
#include <string>
#include <utility>

template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string problem;  // empty when value holds

    static Parsed of(T v) { return {std::move(v), {}}; }
    static Parsed refused(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};
