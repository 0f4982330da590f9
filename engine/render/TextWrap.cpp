/*
 * Breaks text into lines for a width that the caller measures through a callback. Lines cuts at
 * each '\n' and hands the paragraphs in order to WrapParagraph, which fills lines word by word and
 * appends them to one shared list. Utf8Length keeps the character-level split from cutting inside
 * a multi-byte sequence.
 */
#include "engine/render/TextWrap.h"

namespace engine {

int TextWrap::Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray continuation byte: step over it alone
}

namespace {

void WrapParagraph(std::string_view paragraph, float maxWidth,
                   const std::function<float(std::string_view)>& measure, std::vector<std::string>& out) {
    // An empty paragraph also leaves here when it measures 0, as one empty line, so blank lines
    // survive.
    if (maxWidth <= 0.0f || measure(paragraph) <= maxWidth) {
        out.emplace_back(paragraph);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    // The <= lets a trailing space yield one last empty word; pos then becomes size + 1 and the
    // loop ends.
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            // At 10 pixels per character and a limit of 50, "hi wonderful" pushes "hi", then
            // "wonde", and keeps "rful" as the open line that the next word may join.
            if (!line.empty()) out.push_back(std::move(line));
            line.clear();
            // A word longer than the line: break it between characters.
            std::string piece;
            for (std::size_t i = 0; i < word.size();) {
                const int n = TextWrap::Utf8Length(static_cast<unsigned char>(word[i]));
                std::string next = piece + std::string(word.substr(i, n));
                // The first character is taken even if it alone is too wide, so no empty piece is
                // pushed and the loop advances.
                if (!piece.empty() && measure(next) > maxWidth) {
                    out.push_back(std::move(piece));
                    piece = std::string(word.substr(i, n));
                } else {
                    piece = std::move(next);
                }
                // substr clamps a sequence cut short by the word's end; i then passes the size and
                // the loop stops.
                i += n;
            }
            line = std::move(piece);
        }
        pos = end + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> TextWrap::Lines(std::string_view text, float maxWidth,
                                         const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
