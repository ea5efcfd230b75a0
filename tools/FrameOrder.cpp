/*
 * Splits each name into the text before its number, the number and the extension, then sorts by
 * number if the other two parts agree; the first name that does not fit returns the list as it
 * came.
 */
#include "tools/FrameOrder.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {
// A name split around the number before its extension: "frames/a" 7 ".obj".
struct TNumberedName {
    // Views into the caller's strings, valid only while those live.
    std::string_view Before, Number, After;
};

std::optional<TNumberedName> Numbered(std::string_view Name)
{
    const std::size_t slash = Name.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = Name.rfind('.');
    // A dot in a folder name is no extension: "v1.2/walk" is not split.
    if (dot == std::string_view::npos || dot < base) return std::nullopt;
    std::size_t first = dot;
    while (first > base && Name[first - 1] >= '0' && Name[first - 1] <= '9') --first;
    if (first == dot) return std::nullopt;
    return TNumberedName{Name.substr(0, first), Name.substr(first, dot - first), Name.substr(dot)};
}

// Without leading zeros, a longer number is the larger.
bool NumberBefore(std::string_view A, std::string_view B)
{
    // For a number of zeros alone the search gives npos; the minimum then strips it to nothing,
    // which sorts before "1".
    A.remove_prefix(std::min(A.find_first_not_of('0'), A.size()));
    B.remove_prefix(std::min(B.find_first_not_of('0'), B.size()));
    return A.size() != B.size() ? A.size() < B.size() : A < B;
}
}  // namespace

std::vector<std::string> InFrameNumberOrder(const std::vector<std::string>& Names)
{
    if (Names.size() < 2) return Names;
    std::vector<TNumberedName> numbered;
    for (const std::string& name : Names) {
        const std::optional<TNumberedName> split = Numbered(name);
        if (!split || (!numbered.empty() && (split->Before != numbered[0].Before || split->After != numbered[0].After)))
            return Names;
        numbered.push_back(*split);
    }
    // Positions are sorted, not names, so each stays paired with its number: a10, a2, a1 give the
    // order 2, 1, 0.
    std::vector<std::size_t> order(Names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t A, std::size_t B) { return NumberBefore(numbered[A].Number, numbered[B].Number); });
    std::vector<std::string> sorted;
    for (const std::size_t i : order) sorted.push_back(Names[i]);
    return sorted;
}
