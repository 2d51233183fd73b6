/*
 * Gives container tests a child whose size is known in advance and which writes each arrange,
 * colour and area call it receives to a log as "name:call". Several items can share one log, which
 * then shows the order across them.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/geometry/HSize.h"
#include "window/views/scene/HLayoutItem.h"

// A leaf of a fixed size that records the calls a container passes on.
class FixedItem : public HLeafItem {
 public:
  FixedItem(int width, int height, std::uint32_t itemFlags = 0, std::vector<std::string>* log = nullptr,
            const char* name = "")
      : width_(width), height_(height), log_(log), name_(name) {
    // The flags belong to a base class, so they cannot be set in the initialiser list.
    flags = itemFlags;
  }

  void measure(HPaintContext&, HSize& size) override { size = HSize(width_, height_); }
  void arrange() override { record("arrange"); }
  void setColor(const HColor*, const HColor*) override { record("setColor"); }
  void setArea(const HBox&) override { record("setArea"); }

 private:
  void record(const char* what) {
    // The log is borrowed and may be null, in which case calls go unrecorded.
    if (log_) log_->push_back(name_ + ":" + what);
  }

  int width_;
  int height_;
  std::vector<std::string>* log_;
  std::string name_;
};
