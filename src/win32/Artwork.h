#pragma once

#include <windows.h>

namespace tiefensang::win32 {

// One picture of the program's artwork, decoded from its PNG resource into a 32-bit bitmap with
// premultiplied alpha, as AlphaBlend draws it.
class Picture {
public:
    Picture() = default;
    explicit Picture(int resourceId);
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

private:
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace tiefensang::win32
