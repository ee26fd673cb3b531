#pragma once

#include <windows.h>

namespace tiefensang::win32 {

// The scales, in per cent, that the build renders every picture of the artwork at. The picture of
// scale number k has the resource number of its 100 % picture plus k times kArtworkScaleStep.
inline constexpr int kArtworkScales[] = {100, 125, 150, 200};
inline constexpr int kArtworkScaleStep = 1000;

// The number of the scale nearest to a pixel density.
int NearestArtworkScale(UINT dpi);

// One picture of the program's artwork, decoded from its PNG resource into a 32-bit bitmap with
// premultiplied alpha, as AlphaBlend draws it.
class Picture {
public:
    Picture() = default;
    // The picture of the scale nearest to the density (resourceId is that of its 100 % picture).
    Picture(int resourceId, UINT dpi);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    bool Loaded() const { return m_bitmap != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Draws the picture at its own size with its top-left corner at (x, y).
    void Draw(HDC target, int x, int y) const;
    // Draws it into an area of the target, shrunk or stretched where the area's size is not its own
    // (a density between two of the scales).
    void Draw(HDC target, const RECT& area) const;

private:
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace tiefensang::win32
