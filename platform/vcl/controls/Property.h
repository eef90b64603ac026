// Property objects: a control's named value read and written like a field, so that
// `Label1->Caption = "x"` updates the widget at once and `int p = TrackBar1->Position` reads it.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

template <typename T>
class TProperty {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    TProperty(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    TProperty(const TProperty&) = delete;

    // Assigning one property to another copies the value, not the binding.
    TProperty& operator=(const TProperty& other) { set_(other.get_()); return *this; }
    TProperty& operator=(const T& value) { set_(value); return *this; }

    operator T() const { return get_(); }
    // The value as a plain T, for expressions that do not convert on their own
    // (`"COM" + ComboBox1->Text()`).
    T operator()() const { return get_(); }

    TProperty& operator+=(const T& delta) requires std::is_arithmetic_v<T>
    {
        set_(get_() + delta);
        return *this;
    }
    TProperty& operator-=(const T& delta) requires std::is_arithmetic_v<T>
    {
        set_(get_() - delta);
        return *this;
    }

    friend bool operator==(const TProperty& property, const T& value) { return property.get_() == value; }

private:
    Getter get_;
    Setter set_;
};

// An indexed property: `Grid->ColWidths[0] = 20`, `Lines->Strings[3]`.
template <typename T>
class TIndexedProperty {
public:
    using Getter = std::function<T(int)>;
    using Setter = std::function<void(int, const T&)>;

    // One element; it keeps its own copy of the accessors, so it stays usable on its own.
    class Item {
    public:
        Item(Getter get, Setter set, int index) : get_(std::move(get)), set_(std::move(set)), index_(index) {}
        Item& operator=(const T& value) { set_(index_, value); return *this; }
        Item& operator=(const Item& other) { set_(index_, other.get_(other.index_)); return *this; }
        operator T() const { return get_(index_); }
        T operator()() const { return get_(index_); }
        friend bool operator==(const Item& item, const T& value) { return item.get_(item.index_) == value; }

    private:
        Getter get_;
        Setter set_;
        int index_;
    };

    TIndexedProperty(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    Item operator[](int index) const { return Item(get_, set_, index); }

private:
    Getter get_;
    Setter set_;
};

// A small set of enumeration values, as the class library writes them:
// `TFontStyles() << fsBold`, `TMsgDlgButtons() << mbOK`.
template <typename E>
class TSet {
public:
    TSet() = default;
    TSet(std::initializer_list<E> values)
    {
        for (E value : values) *this << value;
    }
    TSet& operator<<(E value) { bits_ |= Bit(value); return *this; }
    TSet& operator>>(E value) { bits_ &= ~Bit(value); return *this; }
    bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    bool Empty() const { return bits_ == 0; }
    friend bool operator==(const TSet&, const TSet&) = default;

private:
    static unsigned long long Bit(E value) { return 1ULL << static_cast<unsigned>(value); }
    unsigned long long bits_ = 0;
};
