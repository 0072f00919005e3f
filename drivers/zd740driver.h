/* The interface between Designer's simulator and a driver module.
 *
 * A driver module is a shared library in the program folder's Devices/
 * folder. It owns the serial line to the PLC: Designer hands it 30-byte
 * requests, the module talks to the PLC and announces what happened through
 * the notice sink. Designer then fetches the announced bytes.
 *
 * Every export is a plain C function looked up by name; any may be missing.
 * A module may call the notice from any thread, also from inside
 * Onlinedatatodriver. Designer queues every notice to its user-interface
 * thread, in order, and fetches the announced bytes there, once per notice.
 * A module therefore keeps what it announces in a queue per kind, and each
 * fetch of a kind takes the oldest entry of that kind.
 */
#ifndef ZD740DRIVER_H
#define ZD740DRIVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What a notice announces (its first argument). */
enum {
    ZD740_NOTICE_SENT = 1,     /* bytes the module sent to the PLC */
    ZD740_NOTICE_RECEIVED = 2, /* bytes the module received from the PLC */
    ZD740_NOTICE_ANSWER = 3    /* an answer record */
};

/* The kind of an answer record (the second argument of an answer notice). */
enum {
    ZD740_ANSWER_BIT = 0,
    ZD740_ANSWER_WRITE_DONE = 1,
    ZD740_ANSWER_WORD = 2,
    ZD740_ANSWER_ALARM_BITS = 3
};

/* Object kinds of onlineGetPartypecode. */
enum {
    ZD740_KIND_LAMP = 1,
    ZD740_KIND_KEY = 2,
    ZD740_KIND_STATE_TEXT = 4,
    ZD740_KIND_REGISTER = 5,
    ZD740_KIND_BAR_GRAPH = 6,
    ZD740_KIND_TREND_CHART = 7,
    ZD740_KIND_ALARM_LIST = 32
};

#define ZD740_REQUEST_BYTES 30
/* The smallest buffer Designer passes to Onlinedatafromdriver. */
#define ZD740_FETCH_BUFFER_BYTES 256
/* Answer byte 19 holds this when the record carries an answer; any other
 * value marks a request that failed (no answer, a wrong answer, an error
 * reply). */
#define ZD740_ANSWER_VALID 255

/* Request frame (bytes not listed are 0):
 *   0      0 read, 1 write
 *   1      station number
 *   2      0 bit address, 1 word address
 *   3      the module's address type code (onlineGetPartypecode)
 *   4      reads: 0 for bits, else the register count; writes: 0 coil,
 *          1 a key's register, else the register count
 *   5..8   address part 1, big-endian
 *   9..12  address part 2, big-endian
 *   13..16 address part 3, big-endian
 *   17     request tag: a module echoes it in byte 17 of the answer record,
 *          so that Designer can tell a late answer from the current one
 *          (0: untagged)
 *   20     bit reads and coil writes 1, word reads 0, word writes 4, alarm
 *          reads the number of bits
 *   21     coil writes: 1 on, 0 off
 *   21..24 word writes: the value, big-endian
 *
 * Answer record (fetched with ZD740_NOTICE_ANSWER):
 *   17     the request's tag
 *   19     ZD740_ANSWER_VALID when it carries an answer
 *   20     alarm answers: the number of bits n
 *   21     bit answers: 1 on
 *   21..24 word answers: the value, big-endian (16 bits in 23..24)
 *   21..   alarm answers: bit i of byte 21 + k is bit 8k + i
 */

/* Where a module sends its notices. */
typedef struct zd740_notice_sink {
    void* context;
    void (*notice)(void* context, int32_t what, int32_t kind);
} zd740_notice_sink;

/* The sink (a zd740_notice_sink*, valid until the module is unloaded);
 * returns a number that Designer shows when OnlineReadVer is missing. */
typedef int32_t (*OnlineSetHandle_fn)(intptr_t sink);
/* The module's version, shown as "driver ver :N.00". */
typedef int32_t (*OnlineReadVer_fn)(void);
/* Opens the serial device (a UTF-8 path) with the given settings; parity 0
 * none, 1 odd, 2 even. Returns 1 when the port is open. */
typedef int32_t (*OnlineCommopen_fn)(uint8_t port, int32_t baud, uint8_t dataBits, uint8_t stopBits,
                                     uint8_t parity, uint8_t reserved, const char* device);
typedef int32_t (*OnlineCommClose_fn)(void);
/* Hands over one request (length 30). */
typedef int32_t (*Onlinedatatodriver_fn)(int32_t length, const uint8_t* request);
/* Fetches the oldest bytes of a notice kind (1, 2 or 3) into buffer (at
 * least ZD740_FETCH_BUFFER_BYTES); *length receives their count. Returns 1
 * when something was fetched, 0 when that kind has nothing waiting. */
typedef int32_t (*Onlinedatafromdriver_fn)(int32_t kind, int32_t* length, uint8_t* buffer);
/* The module's code for an address type (low byte used). */
typedef int32_t (*onlineGetPartypecode_fn)(int32_t objectKind, int32_t wordFlag, int32_t typeIndex);

#ifdef __cplusplus
}
#endif

#endif
