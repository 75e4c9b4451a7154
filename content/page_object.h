#pragma once

#include <cstdint>
#include <vector>

#include "content/content_messages.h"
#include "content/hyper_text.h"
#include "content/object_defaults.h"
#include "graphics/rect.h"
#include "script/script_object.h"
#include "support/color_code.h"
#include "support/page_name.h"
#include "views/control.h"

namespace nuvra {

// Everything drawn on a page: the two cards and the rectangles, ovals and
// pictures on them. A view (through Control) that the window interface
// paints and routes presses to, and a script holder (the second base) that
// the script engine sends events to.
//
// The virtual operations keep this order: Control's first, then the ones
// PageObject adds. handle, moveLinkFocus and setSelected are the click and
// focus protocol (content/page_object_input.cpp); parseProperty reads the
// tokens of the object's card-file record (content/page_object_properties.cpp).
class PageObject : public rqm::Control, public ScriptObject {
 public:
  PageObject();
  // Appended to parent and owned by it, at origin with the given size.
  PageObject(rqm::View* parent, vistel::Point origin, vistel::Point size);
  ~PageObject() override;

  int32_t handle(int32_t message) override;
  // Frees the text and the script, then destroys the view part.
  void destroy(int16_t flags) override;
  // Body, border, shadow and text as drawParts asks, then the focus frame.
  void draw() override;

  virtual void setFillCode(const ColorCode& code);
  virtual void setBorderCode(const ColorCode& code);
  virtual void setStyleLetter(int16_t letter);
  virtual void setBorderWidth(int16_t width);
  virtual void setShadowCode(const ColorCode& code);
  virtual void setShadowSize(int16_t size);
  virtual void setTextCode(const ColorCode& code);
  virtual void setHotCode(const ColorCode& code);
  virtual void setHotBackCode(const ColorCode& code);

  virtual ColorCode getFillCode() const;
  virtual ColorCode getBorderCode() const;
  virtual int16_t getStyleLetter() const;
  virtual int16_t getBorderWidth() const;
  virtual ColorCode getShadowCode() const;
  virtual int16_t getShadowSize() const;
  virtual ColorCode getTextCode() const;
  virtual ColorCode getHotCode() const;
  virtual ColorCode getHotBackCode() const;

  // Opaque when the fill paints every pixel and there is no shadow.
  virtual void updateOpaque();
  // Moves the text's selected hot word; 0 when one is selected afterwards.
  virtual int32_t moveLinkFocus(int32_t message);
  // Takes or drops the focus frame; returns selected afterwards.
  virtual bool setSelected(bool on);
  // bounds, without the shadow strips when the shadow is drawn.
  virtual vistel::Rect bodyRect() const;
  // Where the text goes: inside the border and the margins, below the leading.
  virtual vistel::Rect textRect() const;
  virtual void drawBody();
  virtual void drawBorder();
  virtual void drawShadow();
  virtual void drawFocusFrame();
  // 1 when the token's first character is a property of this class.
  virtual int16_t parseProperty(const char* token);
  virtual char typeLetter() const = 0;

  // The script's heap copy (ScriptObject::setText is hidden by the text field).
  void setScript(const char* script) { ScriptObject::setText(script, 1); }

  // The button was released over the object: the hot word under the press,
  // or the object itself, names the event the reader is asked to run
  // (contentState.handlerNameBuffer). Answers CmdDeliverClick.
  int32_t recordClick();

  int32_t mode = ModeRun;
  bool selected = false;
  PageName name;
  int16_t drawParts = 0;
  ColorCode fillCode = defaultFillCode;
  ColorCode borderCode = defaultBorderCode;
  int16_t styleLetter = kDefaultStyleLetter;
  int16_t borderWidth = kDefaultBorderWidth;
  ColorCode shadowCode = defaultShadowCode;
  int16_t shadowSize = kDefaultShadowSize;
  ColorCode textCode = defaultTextCode;
  ColorCode hotCode = defaultHotCode;
  ColorCode hotBackCode = transparentCode;
  HyperText text;
  int16_t marginH = kDefaultMarginH;
  int16_t marginV = kDefaultMarginV;
  bool initiallyHidden = false;
};

// The object's text becomes a heap copy of newText (empty when it cannot be made).
void setText(PageObject& object, const char* newText);

// Whether any part of the object is on the screen: neither it nor its card
// is hidden and it does not lie wholly outside its card.
bool isShown(const PageObject& object);

// For each hot word of the object's text, whether it answers clicks and Tab:
// only those whose characters are drawn on the screen. None when the object
// does not draw its text (ovals and pictures) or is not shown.
std::vector<bool> liveHotWords(PageObject& object);

// Moves the object to newOrigin, repainting the object and only those parts of
// its old area it no longer covers; a hidden object is only moved.
void moveObject(PageObject& object, vistel::Point newOrigin);

}  // namespace nuvra
