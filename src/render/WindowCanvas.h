#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

namespace quorvane {

// The window's picture kept in memory: the scene is laid into it by SDL's software renderer (and the
// compositor's own blends), only the rectangles that changed go up to one streaming texture of the
// window's renderer, and the window is presented only when something changed (or it was uncovered).
//
//   WindowCanvas canvas(windowRenderer);
//   canvas.Fit(w, h, [&](SDL_Renderer* r, SDL_Surface* s) { sceneRenderer.SetRenderer(r); ... });
//   ... draw with canvas.Renderer() ...
//   if (canvas.Upload(changedRects)) canvas.Show();
class WindowCanvas {
  public:
    // The window's renderer must outlive the canvas; it may come later (SetWindowRenderer).
    explicit WindowCanvas(SDL_Renderer* window = nullptr);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // Makes the picture width x height pixels. When it is made anew, `moveTo` is told the new picture
    // and its renderer while the old ones still exist (so that textures of the old renderer can go),
    // and the next upload is whole. False with Error() when it cannot be made.
    bool Fit(int width, int height, const std::function<void(SDL_Renderer*, SDL_Surface*)>& moveTo);
    // The software renderer that draws into the picture, and the picture (ARGB8888); null before Fit.
    SDL_Renderer* Renderer() const { return picture_.renderer; }
    SDL_Surface* Surface() const { return picture_.surface; }
    const std::string& Error() const { return error_; }

    // The window lost what it showed (its renderer's textures, or the window was uncovered): the next
    // upload sends the whole picture and the window is shown again.
    void Invalidate() { whole_ = true; }
    // The window's renderer, once there is one: the next show sends the whole picture.
    void SetWindowRenderer(SDL_Renderer* window);
    // The window's texture went with a reset of its renderer: it is made again at the next upload.
    void TextureLost();

    // Sends the rectangles of the picture that were drawn again to the window's texture (the whole
    // picture after Fit or Invalidate); whether there is anything new to show.
    bool Upload(const std::vector<SDL_Rect>& rects);
    // Without a window renderer: the rectangles to show since the last call (the whole picture when it
    // is due), for showing it some other way.
    std::vector<SDL_Rect> TakeShown();
    // Draws straight into the pixels of `image` from now on (an image the window system shows as it is:
    // the picture's size and row length, 32 bits a pixel with red, green and blue where the picture has
    // them), so that showing the picture copies nothing; what the picture holds is copied there first. A
    // null or unfit image: back to the picture's own memory. False when what was drawn is lost (it was
    // drawn into an image that is gone): then the picture must be drawn again whole.
    bool DrawInto(SDL_Surface* image);
    // Leaves the image drawn into (while it still exists), the picture's pixels copied back first.
    void LeaveImage();
    bool DrawsInto(const SDL_Surface* image) const {
        return image && drawingInto_ && image->pixels == drawingInto_;
    }
    // Puts the texture on the window and presents it (sending the whole picture first when it is due).
    void Show();

    // How many pixels were sent to the window's texture so far.
    long long UploadedPixels() const { return uploaded_; }

  private:
    struct Picture {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        // The picture's own pixels (the surface's unless it draws into an image of the window).
        void* own = nullptr;
    };
    static void Free(Picture& picture);
    bool MakeTexture();

    SDL_Renderer* window_;
    Picture picture_;
    SDL_Texture* texture_ = nullptr;
    bool whole_ = true;
    long long uploaded_ = 0;
    // The pixels of the window system's image drawn into, if any.
    void* drawingInto_ = nullptr;
    // Without a window renderer: what changed since it was last shown.
    std::vector<SDL_Rect> pending_;
    std::string error_;
};

}  // namespace quorvane
