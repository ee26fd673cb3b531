/*
 * Cuts line segments to a box and builds an SVG page as text. Each drawing call appends one
 * element to the same string stream, so the order of calls is the order of painting, and the
 * page's head and tail must go through Raw before and after them. Paint, class and anchor strings
 * are written unescaped, so the caller has to pass valid attribute text.
 */
#include "core/SvgPrimitives.h"

#include "core/SvgText.h"

#include <algorithm>
#include <locale>

namespace tiefensang {

// Points of the segment are the start plus t times (dx, dy), and each edge allows the t with p * t
// <= q. From (-10, 5) to (30, 5) in a box 20 wide and 10 high at the origin, the left edge gives
// t0 = 10/40 and the right one t1 = 30/40, so (0, 5) to (20, 5) remains.
std::optional<SvgSegment> ClipSegment(SvgSegment s, const SvgBox& box) {
    const double dx = s.X2 - s.X1;
    const double dy = s.Y2 - s.Y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.X1 - box.Left, box.Right - s.X1, s.Y1 - box.Top, box.Bottom - s.Y1};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: no t to divide for, and the segment is wholly outside it or not
        // cut by it at all.
        if (p[k] == 0.0) {
            if (q[k] < 0.0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q[k] / p[k];
        // With a negative p the segment comes in over this edge, which raises the start; otherwise
        // it goes out and the end drops.
        if (p[k] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // Equal values pass, so a segment that only touches a corner comes back with no length.
        if (t0 > t1) {
            return std::nullopt;
        }
    }
    return SvgSegment{s.X1 + t0 * dx, s.Y1 + t0 * dy, s.X1 + t1 * dx, s.Y1 + t1 * dy};
}

SvgCanvas::SvgCanvas() {
    // Keeps a global locale from grouping the digits of numbers streamed through Raw.
    m_svg.imbue(std::locale::classic());
}

void SvgCanvas::Text(double x, double y, const std::string& paint, const std::string& text,
                     const char* anchor) {
    m_svg << "<text x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(y) << "\"";
    if (!paint.empty()) {
        m_svg << ' ' << paint;
    }
    if (anchor != nullptr) {
        m_svg << " text-anchor=\"" << anchor << "\"";
    }
    m_svg << ">" << XmlText(text) << "</text>\n";
}

void SvgCanvas::Line(const SvgSegment& s, const std::string& paint, const char* cssClass) {
    m_svg << "<line";
    if (cssClass != nullptr) {
        m_svg << " class=\"" << cssClass << "\"";
    }
    m_svg << " x1=\"" << SvgNumber(s.X1) << "\" y1=\"" << SvgNumber(s.Y1) << "\" x2=\"" << SvgNumber(s.X2)
          << "\" y2=\"" << SvgNumber(s.Y2) << "\" " << paint << "/>\n";
}

void SvgCanvas::Rect(double x, double y, double w, double h, const std::string& paint) {
    m_svg << "<rect x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(y) << "\" width=\"" << SvgNumber(w)
          << "\" height=\"" << SvgNumber(h) << "\" " << paint << "/>\n";
}

void SvgCanvas::Circle(const char* cssClass, double x, double y, double r, const std::string& paint) {
    m_svg << "<circle";
    if (cssClass != nullptr) {
        m_svg << " class=\"" << cssClass << "\"";
    }
    m_svg << " cx=\"" << SvgNumber(x) << "\" cy=\"" << SvgNumber(y) << "\" r=\"" << SvgNumber(r) << "\" "
          << paint << "/>\n";
}

void SvgCanvas::Polygon(const char* cssClass, const std::vector<std::pair<double, double>>& points,
                        const std::string& paint, const std::string& title) {
    m_svg << "<path";
    if (cssClass != nullptr) {
        m_svg << " class=\"" << cssClass << "\"";
    }
    m_svg << " d=\"";
    char command = 'M';
    for (const auto& [x, y] : points) {
        m_svg << command << SvgNumber(x) << ',' << SvgNumber(y) << ' ';
        command = 'L';
    }
    m_svg << "Z\" " << paint << ">";
    // The title has to be a child of the path, which is why the element is not self-closing.
    if (!title.empty()) {
        m_svg << "<title>" << XmlText(title) << "</title>";
    }
    m_svg << "</path>\n";
}

} // namespace tiefensang
