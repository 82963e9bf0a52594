/* A report of a button from a receiver, and the interface of the sources that give them: the
   LIRC server's lines and the Media Center receiver's raw input both read as such reports. */
#ifndef ZEDO_IRREMOTE_REMOTE_REPORT_H
#define ZEDO_IRREMOTE_REMOTE_REPORT_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RemoteReport {
  /* 0 for the first report of a press, counting up while the button is held. */
  unsigned long repeat;
  /* The button's and the remote's names, owned by the source (not terminated); valid until
     the source's next report. */
  const char* button;
  unsigned buttonLength;
  const char* remote;
  unsigned remoteLength;
} RemoteReport;

/* Fills report with the source's next waiting report and returns 1; 0 when none waits. */
typedef int (*NextReportFunction)(void* source, RemoteReport* report);

typedef struct ReportSource {
  NextReportFunction next;
  void* source;
} ReportSource;

#ifdef __cplusplus
}
#endif

#endif
