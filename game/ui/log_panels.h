#pragma once
// The strategy map HUD's two views of the log store: the notice panel with
// its pending notices and the message-log widget with its display queues.
// Neither owns a record; the store tells them when one comes and goes.

class logdata;

class LogNoticePanel {
 public:
  // Appends the record to the pending notices (null ignored).
  void AddRecord(logdata* record);
  // Takes the record off the pending notices.
  void RemoveRecord(logdata* record);
  // The open notice window lets go of the record.
  void ReleaseRecord(logdata* record);
};

class MessageLogWidget {
 public:
  // Queues a record that passes its validity test for display, priority
  // records ahead of the first ordinary one, others at the end.
  void QueueRecord(logdata* record);
  // Takes the record off the display queues.
  void RemoveRecord(logdata* record);
};
