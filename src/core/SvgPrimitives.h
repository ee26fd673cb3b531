#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang {

// A rectangle of the page, in pixels, y growing downwards.
struct SvgBox {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    bool Holds(double x, double y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

struct SvgSegment {
    double X1, Y1, X2, Y2;
};

// The part of a segment inside the box (Liang-Barsky), if any.
std::optional<SvgSegment> ClipSegment(SvgSegment s, const SvgBox& box);

// The elements of an SVG page, written one per line. Numbers go through SvgNumber and texts through
// XmlText, so the page is well-formed in every locale and for any text. A paint is the element's
// presentation attributes as they stand ("fill=\"#fff\" stroke=\"#000\""); a class, where given,
// lets a reader of the page find the element.
class SvgCanvas {
public:
    SvgCanvas();

    void Text(double x, double y, const std::string& paint, const std::string& text,
              const char* anchor = nullptr);
    void Line(const SvgSegment& s, const std::string& paint, const char* cssClass = nullptr);
    void Rect(double x, double y, double w, double h, const std::string& paint);
    void Circle(const char* cssClass, double x, double y, double r, const std::string& paint);
    // A closed path through the points in page coordinates, with a title (its tooltip) unless empty.
    void Polygon(const char* cssClass, const std::vector<std::pair<double, double>>& points,
                 const std::string& paint, const std::string& title);

    // For what has no primitive of its own: the page's head and tail.
    std::ostream& Raw() { return m_svg; }
    std::string Page() const { return m_svg.str(); }

private:
    std::ostringstream m_svg;
};

} // namespace tiefensang
