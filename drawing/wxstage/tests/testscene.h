#pragma once
// A small scene in a real window for the GUI tests: a frame whose panel holds,
// away from the frame's origin, a window that owns a stage and paints it the
// way the application's windows do.

#include <actor.h>
#include <color.h>
#include <stage.h>
#include <wxzorbelstage.h>

#include <wx/frame.h>
#include <wx/window.h>

#include <memory>
#include <vector>

namespace wxtest {

// A rectangle filled with one colour; hit where it is painted.
class ColouredBox : public zorbel::Actor {
 public:
  ColouredBox(const zorbel::ActorParameters& parameters, const zorbel::Color& fillColour)
      : Actor(parameters), colour(fillColour) {}

  int paintContent(zorbel::SurfaceBase& surface) override;
  bool contains(double x, double y) override;

 private:
  zorbel::Color colour;
};

std::shared_ptr<ColouredBox> makeBox(const std::shared_ptr<zorbel::Stage>& stage, double x, double y, double width,
                                     double height, int depth, const zorbel::Color& colour);

// The application's side of a stage window: owns the stage, paints it from its
// paint handler on a zorbel::gtk::Surface, and remembers the damage it was
// given.
class StageWindow : public wxWindow {
 public:
  StageWindow(wxWindow* parent, const wxPoint& position, const wxSize& size, const zorbel::Color& background);

  const std::shared_ptr<zorbel::wxZorbelStage>& getStage() const { return stage; }
  int getPaintCount() const { return paintCount; }
  const std::vector<zorbel::Region>& getLastDamage() const { return lastDamage; }

 private:
  void onPaint(wxPaintEvent& event);

  std::shared_ptr<zorbel::wxZorbelStage> stage;
  int paintCount = 0;
  std::vector<zorbel::Region> lastDamage;
};

// A shown frame with a StageWindow at `offset` inside its client area,
// painted at least once. Destroy the frame with closeFrame.
struct ShownStage {
  wxFrame* frame = nullptr;
  StageWindow* window = nullptr;
};
ShownStage showStage(const wxPoint& offset, const wxSize& size, const zorbel::Color& background);
void closeFrame(wxFrame* frame);

// The 0xRRGGBB value of a pixel of a read-back image.
unsigned rgbAt(const wxImage& image, int x, int y);
// 0xRRGGBB of an opaque colour, components rounded like cairo does.
unsigned rgbOf(const zorbel::Color& colour);

}  // namespace wxtest
