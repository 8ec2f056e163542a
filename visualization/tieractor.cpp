/*
 * Draws a timescale tier by stroking and writing what the planner has placed. Fill and outline are
 * decorators added at construction, while paintContent makes a new plan from the actor's present
 * rectangle on each call. Separator shades are the background's own hue and saturation at a
 * shifted lightness. Planning and drawing must use the same font face and pixel size, or labels
 * would sit off the places computed from their measured extents.
 */
#include "tieractor.h"

#include "decorators.h"
#include "layout/hsl.h"
#include "surface.h"
#include "textmeasuring.h"

namespace visualization {

namespace {

schedule::hsl_t backgroundOf(const schedule::TimescaleTierSpec& tier) {
  return schedule::rgbToHsl(tier.backgroundColor.red, tier.backgroundColor.green, tier.backgroundColor.blue, 1.0);
}

// The background's hue and saturation at another lightness.
zorbel::Color shade(const schedule::hsl_t& background, double lightness) {
  const schedule::rgb_t rgb = schedule::hslToRgb(background.hue, background.saturation, lightness, 1.0);
  return zorbel::Color(rgb.red, rgb.green, rgb.blue);
}

// Darker on a light tier, lighter on a dark one, so that the border shows on
// white and on black alike.
zorbel::Color borderColour(const schedule::hsl_t& background) {
  const double l = background.lightness;
  // White at 1.0 becomes 0.8, a mid tone of 0.5 becomes 0.4 and a dark 0.1 becomes 0.3.
  return shade(background, l > 0.97 ? l - 0.2 : l < 0.2 ? l + 0.2 : l - 0.1);
}

zorbel::Color haloColour(const schedule::hsl_t& background) {
  const double l = background.lightness;
  // The switch at 0.97 keeps the sum within 1.0: 0.97 rises to 1.0, while 1.0 falls to 0.97.
  return shade(background, l > 0.97 ? l - 0.03 : l + 0.03);
}

zorbel::Color minorColour(const schedule::hsl_t& background) {
  const double l = background.lightness;
  // Half the border's shift on each branch, so minor lines stand out less: 1.0 becomes 0.9 and 0.5
  // becomes 0.45.
  return shade(background, l > 0.975 ? l - 0.1 : l < 0.2 ? l + 0.1 : l - 0.05);
}

void setSource(cairo_t* cr, const zorbel::Color& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

}  // namespace

TierActor::TierActor(const std::shared_ptr<zorbel::Stage>& owningStage, const ScheduleVisualizer& visualizer,
                     const schedule::TimescaleTierSpec& tier)
    : Actor(owningStage), visualizer_(&visualizer), tier_(&tier), fontFace_(getCairoFontFace(tier.font)) {
  const schedule::rgb_t& fill = tier.backgroundColor;
  addDecorator(zorbel::BoxFilled(zorbel::Color(fill.red, fill.green, fill.blue)));
  addDecorator(zorbel::Bordered(1, 2, 0, 1, borderColour(backgroundOf(tier))));
}

TierPlan TierActor::plan(zorbel::SurfaceBase& surface) const {
  const TierCairoMeasurer measurer(surface, fontFace_, tierFontPixels(tier_->font));
  return planTier(*visualizer_, measurer, *tier_, getX(), getX() + getWidth(), getHeight());
}

int TierActor::paintContent(zorbel::SurfaceBase& surface) {
  cairo_t* cr = surface.getContext();
  cairo_save(cr);
  // Planned on the surface being painted, so separators snap under the transformation they are
  // drawn with.
  const TierPlan planned = plan(surface);
  const schedule::hsl_t background = backgroundOf(*tier_);
  const zorbel::Color border = borderColour(background);
  const zorbel::Color halo = haloColour(background);
  const zorbel::Color minor = minorColour(background);
  const double top = getY();
  const double bottom = getY() + getHeight();
  for (const TierSeparator& separator : planned.separators) {
    cairo_move_to(cr, separator.x, top);
    cairo_line_to(cr, separator.x, bottom);
    if (separator.major) {
      cairo_set_line_width(cr, 3.0);
      setSource(cr, halo);
      // Keeps the path, so that the stroke after the branch draws the thin line over this halo; a
      // plain stroke would clear it.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.0);
      setSource(cr, border);
    } else {
      cairo_set_line_width(cr, 1.0);
      setSource(cr, minor);
    }
    cairo_stroke(cr);
  }
  cairo_set_font_face(cr, fontFace_);
  cairo_set_font_size(cr, tierFontPixels(tier_->font));
  const schedule::rgb_t& ink = tier_->fontColor;
  cairo_set_source_rgb(cr, ink.red, ink.green, ink.blue);
  const double middle = getY() + getHeight() / 2.0;
  for (const TierLabel& label : planned.labels) {
    // The bearing is negative for ink above the baseline, so this moves the baseline below the
    // middle. With the middle at 10 and a bearing of -8 the baseline is 14, and digits fill 6 to
    // 14.
    cairo_move_to(cr, label.x, middle - label.yBearing / 2.0);
    cairo_show_text(cr, label.text.c_str());
  }
  cairo_restore(cr);
  return 1;
}

bool TierActor::contains(double x, double y) {
  // A point on the edge shared by two stacked tiers is inside both.
  return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
}

void TierActor::updateFontFace() { fontFace_ = getCairoFontFace(tier_->font); }

void TierActor::updateMinHeight(zorbel::SurfaceBase& surface) {
  // Must come before measuring, which uses the stored face.
  updateFontFace();
  const cairo_text_extents_t& extents =
      measureTextCached("Mg", fontFace_, measuringFontSize(tier_->font), surface.getContext());
  setMinHeight(extents.height + 3.0);
}

}  // namespace visualization
