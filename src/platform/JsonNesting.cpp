/*
 * Measures how deeply a text's brackets nest in one pass, without parsing it or checking that it
 * is well formed.
 */
#include "platform/JsonNesting.h"

#include <algorithm>

namespace jsonnesting {

int Depth(std::string_view s, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // Skips the escaped character too, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}
}
