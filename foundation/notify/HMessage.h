#pragma once

#include <cstdint>

class HNotifier;

// Message type codes. The window framework's events (mouse, key, paint) are
// defined with the framework; their codes are fixed here so that every
// message type of the system is in one table.
constexpr std::uint32_t kCharEventType = 0x10000;
constexpr std::uint32_t kChangeMessageType = 0x20001;
constexpr std::uint32_t kCellTableChangedType = 0x20002;
constexpr std::uint32_t kNotifyMessageType = 0x30001;
constexpr std::uint32_t kMouseEventType = 0x30002;
constexpr std::uint32_t kKeyEventType = 0x30003;
constexpr std::uint32_t kPaintEventType = 0x30004;
constexpr std::uint32_t kCharRequestType = 0x40001;
// The drag manager's announcement of a completed drop.
constexpr std::uint32_t kDragDataType = 0x50001;

// Base of every notification message. Messages are plain records: a type
// code and the fields of their class.
class HMessage {
 public:
  explicit HMessage(std::uint32_t messageType) : type(messageType) {}
  virtual ~HMessage();

  // A new heap copy of the same class and contents; the caller owns it.
  virtual HMessage* clone() const;
  // Called by HNotifier::postToSubscribers with the notifier that sends the
  // message. Only classes whose first field is their source store it; the
  // others keep their fields as the sender set them.
  virtual void setSource(HNotifier* source);

  // The notifier's post of this message; the caller keeps the message.
  void postTo(HNotifier* notifier) const;

  std::uint32_t type;

 protected:
  HMessage(const HMessage&) = default;
  HMessage& operator=(const HMessage&) = default;
};

// A character typed into a framework window.
class HCharEvent : public HMessage {
 public:
  explicit HCharEvent(std::int32_t ch) : HMessage(kCharEventType), character(ch) {}
  HMessage* clone() const override;

  std::int32_t character;
};

// An object's data changed. Base of the scroll-bar, grid and tree view
// events, which carry their own type codes when they have one.
class HChangeMessage : public HMessage {
 public:
  explicit HChangeMessage(HNotifier* src) : HMessage(kChangeMessageType), source(src) {}
  HMessage* clone() const override;
  void setSource(HNotifier* src) override;

  HNotifier* source;

 protected:
  HChangeMessage(std::uint32_t messageType, HNotifier* src) : HMessage(messageType), source(src) {}
};

// A grid's cell table or pane changed.
class HCellTableChanged : public HChangeMessage {
 public:
  HCellTableChanged(HNotifier* src, std::int32_t changeCode, std::int32_t changedColumn)
      : HChangeMessage(kCellTableChangedType, src), code(changeCode), column(changedColumn) {}
  HMessage* clone() const override;

  std::int32_t code;
  std::int32_t column;
};

// Asks a window to type a character.
class HCharRequest : public HMessage {
 public:
  explicit HCharRequest(std::int32_t ch) : HMessage(kCharRequestType), character(ch) {}
  HMessage* clone() const override;

  std::int32_t character;
};
