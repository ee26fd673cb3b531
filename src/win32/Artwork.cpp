/*
 * Turns a PNG resource of the program into a 32-bit bitmap and blends it onto a device context.
 * The constructor picks the resource rendered for the nearest scale and hands its bytes to
 * DecodePng, which runs them through the Windows Imaging Component. A failure on the way leaves
 * the picture without a bitmap, and both Draw methods then do nothing. COM must be initialised on
 * the thread before a picture is loaded. A picture owns its bitmap, so it can be moved but not
 * copied.
 */
#include "win32/Artwork.h"

#include <cstdlib>
#include <iterator>
#include <utility>
#include <wincodec.h>

namespace tiefensang::win32 {

namespace {

// Releases a COM interface at the end of a scope.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (m_pointer != nullptr) {
            m_pointer->Release();
        }
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    // Gives a creating call the place to store its interface. A pointer already held is not
    // released first, so each ComRef takes one such call.
    T** Out() { return &m_pointer; }
    T* operator->() const { return m_pointer; }
    T* Get() const { return m_pointer; }

private:
    T* m_pointer = nullptr;
};

HBITMAP DecodePng(const void* bytes, DWORD size, int& width, int& height) {
    ComRef<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())))) {
        return nullptr;
    }
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    // The chain stops at the first failure, so each step can rely on the interfaces made before
    // it. The stream reads the resource's bytes in place, without a copy.
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    UINT w = 0;
    UINT h = 0;
    if (FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(w);
    info.bmiHeader.biHeight = -static_cast<LONG>(h); // top-down rows, as WIC gives them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    // Rows of four-byte pixels need no padding, so this is also the row length of the bitmap
    // section.
    const UINT stride = w * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * h, static_cast<BYTE*>(pixels)))) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return bitmap;
}

} // namespace

// 120 dpi is 125 %, so scale number 1. 168 dpi is 175 %, equally far from 150 and 200; the strict
// comparison keeps the earlier one, number 2.
int NearestArtworkScale(UINT dpi) {
    const int wanted = ::MulDiv(static_cast<int>(dpi), 100, 96);
    int nearest = 0;
    for (int k = 1; k < static_cast<int>(std::size(kArtworkScales)); ++k) {
        if (std::abs(kArtworkScales[k] - wanted) < std::abs(kArtworkScales[nearest] - wanted)) {
            nearest = k;
        }
    }
    return nearest;
}

Picture::Picture(int resourceId, UINT dpi) {
    // At 144 dpi the scale number is 2, so the picture is looked up 2000 above its 100 % number.
    resourceId += NearestArtworkScale(dpi) * kArtworkScaleStep;
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes != nullptr) {
        m_bitmap = DecodePng(bytes, ::SizeofResource(module, resource), m_width, m_height);
    }
}

Picture::~Picture() {
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
}

// The source loses its bitmap but keeps its width and height, so test Loaded before relying on the
// sizes of a moved picture.
Picture::Picture(Picture&& other) noexcept
    : m_bitmap(std::exchange(other.m_bitmap, nullptr)), m_width(other.m_width), m_height(other.m_height) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this test a self-assignment would delete the bitmap and then keep its dead handle.
    if (this != &other) {
        if (m_bitmap != nullptr) {
            ::DeleteObject(m_bitmap);
        }
        m_bitmap = std::exchange(other.m_bitmap, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

void Picture::Draw(HDC target, const RECT& area) const {
    if (m_bitmap == nullptr) {
        return;
    }
    HDC source = ::CreateCompatibleDC(target);
    HGDIOBJ old = ::SelectObject(source, m_bitmap);
    // With a constant alpha of 255 the pixels' own alpha alone decides, and AC_SRC_ALPHA expects
    // colours already multiplied by it, which is why DecodePng converts to PBGRA.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width != m_width || height != m_height) {
        ::SetStretchBltMode(target, HALFTONE);
    }
    ::AlphaBlend(target, area.left, area.top, width, height, source, 0, 0, m_width, m_height, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void Picture::Draw(HDC target, int x, int y) const {
    if (m_bitmap == nullptr) {
        return;
    }
    HDC source = ::CreateCompatibleDC(target);
    HGDIOBJ old = ::SelectObject(source, m_bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, x, y, m_width, m_height, source, 0, 0, m_width, m_height, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

} // namespace tiefensang::win32
