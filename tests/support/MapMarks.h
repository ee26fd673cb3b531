#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace tiefensang::test {

// A ship or escort mark of the mission map, read back from its path: every hull outline starts at the
// bow on the keel line and passes the stern on it as its fourth point.
struct MapMark {
    std::string Title;
    double BowX = 0, BowY = 0, SternX = 0, SternY = 0;

    // The compass direction the mark faces on a page whose y grows southwards.
    double Heading() const {
        double degrees = std::atan2(BowX - SternX, SternY - BowY) * 180.0 / 3.14159265358979323846;
        return degrees < 0 ? degrees + 360 : degrees;
    }
};

inline std::vector<MapMark> MapMarks(const std::string& svg, const std::string& cssClass) {
    std::vector<MapMark> marks;
    const std::string head = "<path class=\"" + cssClass + "\" d=\"";
    for (std::size_t at = svg.find(head); at != std::string::npos; at = svg.find(head, at + 1)) {
        const std::size_t d = at + head.size();
        const std::string path = svg.substr(d, svg.find('"', d) - d);
        std::vector<double> numbers;
        for (const char* p = path.c_str(); *p != '\0';) {
            if (*p == '-' || (*p >= '0' && *p <= '9')) {
                char* end = nullptr;
                numbers.push_back(std::strtod(p, &end));
                p = end;
            } else {
                ++p;
            }
        }
        MapMark mark;
        if (numbers.size() >= 8) {
            mark.BowX = numbers[0];
            mark.BowY = numbers[1];
            mark.SternX = numbers[6];
            mark.SternY = numbers[7];
        }
        const std::size_t title = svg.find("<title>", d);
        const std::size_t close = svg.find("</path>", d);
        if (title != std::string::npos && title < close) {
            mark.Title = svg.substr(title + 7, svg.find("</title>", title) - title - 7);
        }
        marks.push_back(mark);
    }
    return marks;
}

} // namespace tiefensang::test
