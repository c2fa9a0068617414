#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Light;

// Where one generated piece of a layout text came from: a stretch of literal macro text (a field
// piece) or the value one schema field gave for one light (a light item). The pieces of one macro
// occurrence that expanded fields cut apart are chained through `continuation`, so an edit in any
// piece can be carried back to its offset in the macro's own text.
struct Instance {
    enum Kind : std::int32_t { Field = 0, LightItem = 1, None = 2 };
    // The items of kind LightItem, in the order of the schema fields.
    enum Item : std::int32_t { Number, Clue, Explanation, Enumeration, Answer, Text, Comment, ItemCount };
    // Macro indexes from which a field piece belongs to a light schema or a user field.
    static constexpr std::int32_t FirstSchema = 3;
    static constexpr std::int32_t FirstUserField = 7;

    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::int32_t kind = None;
    std::int32_t item = -1;
    Light* owner = nullptr;
    Instance* continuation = nullptr;
    std::int32_t gap = 0;

    bool IsLightPiece() const { return kind == LightItem || (kind == Field && item >= FirstSchema); }
    bool IsSchemaPiece() const { return kind == Field && item >= FirstSchema && item < FirstUserField; }
    // Two pieces of the same field or item, wherever they lie.
    static bool IsSameItem(const Instance& a, const Instance& b);
    // The offset of this piece's first character in the field's unexpanded text.
    std::uint32_t TotalLength() const;
    // A token inside this piece at pos was replaced by delta more characters than its
    // tokenLength: the part before it becomes a new piece, returned for the caller to list, and
    // this piece continues after the replacement.
    std::unique_ptr<Instance> Split(std::uint32_t pos, std::uint32_t tokenLength, std::uint32_t nameLength,
                                    std::int64_t delta);

    friend bool operator==(const Instance& a, const Instance& b);
};

using InstanceList = std::vector<std::unique_ptr<Instance>>;

// The list's order: by start, then by end.
bool InstanceLess(const Instance& a, const Instance& b);
void SortInstances(InstanceList& list);

// Applies one token replacement to the first count pieces of the list: pieces before the token
// stay, pieces after it move by delta, a piece holding it is split and the new part listed
// right after it.
void AdjustInstances(InstanceList& list, std::size_t count, std::uint32_t pos, std::uint32_t tokenLength,
                     std::uint32_t nameLength, std::int64_t delta);
