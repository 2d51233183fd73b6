#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/geometry/HColor.h"
#include "foundation/notify/HMessage.h"
#include "window/core/HChildWindow.h"
#include "window/views/grid/HGridPane.h"
#include "window/views/grid/HGridRowOrder.h"
#include "window/views/grid/HGridSettings.h"

class HTableMapping;
class HValueHolderBase;

// What a grid tells its listeners (type 0x20001, source the grid).
class HGridEvent : public HChangeMessage {
 public:
  // Another row became current (or the list is empty).
  static constexpr std::int32_t kRowChanged = 0;
  static constexpr std::int32_t kEditorCreated = 1;
  static constexpr std::int32_t kEditorPlaced = 2;
  // Editing ended, or a clickable cell changed its value (posted).
  static constexpr std::int32_t kEditingEnded = 3;
  static constexpr std::int32_t kDeleteRequested = 4;
  static constexpr std::int32_t kNewRowRequested = 5;
  // Sent with row 1; a listener that sets it to 0 refuses the move.
  static constexpr std::int32_t kRowChanging = 6;
  // Posted before the read-only checks.
  static constexpr std::int32_t kEditingRequested = 7;
  static constexpr std::int32_t kWidthsStored = 8;
  static constexpr std::int32_t kSortChanged = 9;

  HGridEvent(HNotifier* grid, std::int32_t eventCode, std::int32_t eventRow, std::int32_t eventColumn)
      : HChangeMessage(grid), code(eventCode), row(eventRow), column(eventColumn) {}
  HMessage* clone() const override { return new HGridEvent(*this); }

  std::int32_t code;
  std::int32_t row;
  std::int32_t column;
};

// The four colours of a grid's cells, copied from the application's
// settings when the grid is made. The row position is not looked at.
class HGridColors {
 public:
  HGridColors();
  virtual ~HGridColors() = default;
  virtual HColor selectedBackground(int /*position*/) const { return selectedBackground_; }
  virtual HColor selectedText(int /*position*/) const { return selectedText_; }
  virtual HColor normalBackground(int /*position*/) const { return normalBackground_; }
  virtual HColor normalText(int /*position*/) const { return normalText_; }

 private:
  HColor normalBackground_;
  HColor normalText_;
  HColor selectedBackground_;
  HColor selectedText_;
};

// A child window that shows a list of objects as a table: one row per
// object, one column per column binding of the mapping, each cell made by
// the column's data type. A header pane of titles sits above the body
// pane; the grid keeps their widths equal, a display order from the sort
// keys of its settings, a current cell and at most one open editor.
//
// The rows, the mapping and the settings are the caller's: the grid never
// deletes them. After changing the rows array other than through
// insertRow and removeRow, the caller calls refresh or setRows.
class HGridView : public HChildWindow {
 public:
  HGridView(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x, int y,
            int width, int height);
  ~HGridView() override;

  void notifySized() override;
  void refresh() override;
  void activated() override;
  int wantsAllKeys() override { return 0; }
  void focusLost() override;
  int handleMessage(HMessage* message) override;
  // The object of the row under a point (grid coordinates), offered with
  // the mapping's drag format; none while a column border is dragged, off
  // the cells, or when the mapping has no drag format.
  HDragOffer* dragData(const HPoint& point) override;

  // The caller has removed the object at rowIndex from the rows array.
  virtual void removeRow(int rowIndex);
  // The caller has appended the new object to the rows array.
  virtual void insertRow(int select);
  virtual HColor cellBackground(int position, int column, int selected);
  virtual HColor cellTextColor(int position, int column, int selected);

  void setRows(HPtrArray<void>* rows);
  void refreshRow(int rowIndex);
  void selectRow(int position) { selectCell(position, currentColumn_); }
  void selectCell(int position, int column);
  void startEditing();
  void endEditing(int store);
  void setReadOnly(int flag);
  void setColumnReadOnly(int column, int flag);
  void setColumnWidth(int column, int width);
  // The display position under a point in grid coordinates, or -1.
  int rowAtPoint(const HPoint& point) const;
  void applySettings();
  // The modal dialog that edits the sort keys of the settings; on OK the
  // rows are sorted again and code 9 is posted. Nothing without settings.
  void sortOrderDialog();

  int autoAppend = 0;

  HGridPane& header() { return header_; }
  HGridPane& body() { return body_; }
  HPtrArray<void>* rows() const { return rows_; }
  const HGridRowOrder& order() const { return order_; }
  int currentPosition() const { return currentPosition_; }
  int currentColumn() const { return currentColumn_; }
  int announcedRow() const { return announcedRow_; }
  HValueHolderBase* editor() const { return editor_; }
  int readOnly() const { return readOnly_; }
  int columnCount() const;
  const HPtrArray<HGridSortKey>& sortKeys() const { return sortKeys_; }

 private:
  // The header at the top as high as its titles, the body below it.
  void layoutPanes();
  void fillRow(int position, bool repaint);
  void fillHeader();
  void applyColumnWidths();
  void paintCurrent(int selected);
  bool currentIsValid() const;
  void clickCell(const HPoint& point);
  void onBodyKey(int key);
  void onBodyMouse(std::int32_t code, const HPoint& point);
  void newRowRequest();
  void broadcastEvent(std::int32_t code, std::int32_t row, std::int32_t column);
  void postEvent(std::int32_t code, std::int32_t row, std::int32_t column);
  void postAccept();
  // Copies the editor's value into the member and shows it in the cell;
  // the editor stays open.
  void storeEditorValue();
  HGridCell* cellFor(int position, int column) const;

  HGridPane header_;
  HGridPane body_;
  HPtrArray<void>* rows_;
  HTableMapping* mapping_;
  HGridColors colors_;
  HGridRowOrder order_;
  int readOnly_ = 0;
  int currentPosition_ = 0;
  int currentColumn_ = 0;
  HPtrArray<HGridSortKey> sortKeys_;
  HGridSettings* settings_;
  HValueArray columnReadOnly_;
  HValueHolderBase* editor_ = nullptr;
  int announcedRow_ = -1;
};
