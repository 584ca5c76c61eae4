#pragma once
// A vector that keeps its first few elements in itself: the findings of a week's entries are
// mostly one or two, and a heap block for each costs more than the analysis itself. Only for
// trivially copyable elements, which move by copying their bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

template <typename T, std::size_t Inline>
class InlineVector final {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(const InlineVector& other) { assign(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            clear();
            assign(other);
        }
        return *this;
    }
    InlineVector(InlineVector&& other) noexcept { take(other); }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            m_heap.reset();
            take(other);
        }
        return *this;
    }

    void push_back(const T& value) {
        if (m_size == m_capacity) grow();
        ::new (static_cast<void*>(data() + m_size)) T(value);
        ++m_size;
    }
    void clear() { m_size = 0; }

    T* data() { return m_heap ? m_heap.get() : reinterpret_cast<T*>(m_inline); }
    const T* data() const { return m_heap ? m_heap.get() : reinterpret_cast<const T*>(m_inline); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }

private:
    void grow() {
        auto bigger = std::make_unique_for_overwrite<T[]>(m_capacity * 2);
        std::memcpy(bigger.get(), data(), m_size * sizeof(T));
        m_heap = std::move(bigger);
        m_capacity *= 2;
    }
    void assign(const InlineVector& other) {
        if (other.m_size > m_capacity) {
            m_heap = std::make_unique_for_overwrite<T[]>(other.m_size);
            m_capacity = other.m_size;
        }
        std::memcpy(data(), other.data(), other.m_size * sizeof(T));
        m_size = other.m_size;
    }
    void take(InlineVector& other) {
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
        } else {
            std::memcpy(m_inline, other.m_inline, m_size * sizeof(T));
            m_capacity = Inline;
        }
        other.m_size = 0;
        other.m_capacity = Inline;
    }

    // Raw bytes: a new vector writes nothing until an element comes.
    alignas(T) unsigned char m_inline[Inline * sizeof(T)];
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = Inline;
    std::unique_ptr<T[]> m_heap;
};
