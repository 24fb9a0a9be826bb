#pragma once

// The bench batch's CMC-7 lines and the bank's return naming every tenth of
// its custody items: shared by the benchmarks of both engines.

#include <cstdio>
#include <string>
#include <string_view>

namespace norva::bench {

// A field of a line by its 1-based position, and a text without the blanks
// around it: how the raw baselines read the file.
inline std::string_view fieldAt(const std::string& line, size_t position, size_t width)
{
    return position - 1 >= line.size() ? std::string_view() : std::string_view(line).substr(position - 1, width);
}

inline std::string_view trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// The CMC-7 line of bench cheque i: bank 237, agency 1234, C2 5, clearing
// 018, number, type 5, C1 7, account i, C3 3.
inline std::string cmc7Line(int i)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "23712345018%06d57%010d3", i % 1000000, i);
    return buffer;
}

// A header of account 12345 (agency 1234), `lines` cheque lines naming the
// items firstItem + i - 1 of every (cheques / lines)-th cheque i, a trailer.
inline std::string returnFileText(int cheques, int lines, int firstItem)
{
    std::string file;
    std::string line(250, ' ');
    auto place = [&line](int position, std::string_view text) { line.replace(position - 1, text.size(), text); };
    place(48, "1234");
    place(56, "0000012345");
    place(78, "COMPE");
    file += line + "\r\n";
    for (int k = 1; k <= lines; ++k) {
        const int i = k * (cheques / lines);
        const std::string c = cmc7Line(i);
        line.assign(250, ' ');
        place(1, c.substr(8, 3));
        place(4, c.substr(0, 3));
        place(7, c.substr(3, 4));
        place(11, c.substr(7, 1));
        place(12, "00" + c.substr(19, 10));
        place(24, c.substr(18, 1));
        place(25, c.substr(11, 6));
        place(31, c.substr(29, 1));
        place(51, c.substr(17, 1));
        char item[16];
        std::snprintf(item, sizeof item, "%013d", firstItem + i - 1);
        place(132, item);
        file += line + "\r\n";
    }
    line.assign(250, ' ');
    place(1, std::string(47, '9'));
    file += line + "\r\n";
    return file;
}

} // namespace norva::bench
