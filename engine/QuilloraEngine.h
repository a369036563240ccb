#ifndef QUILLORA_ENGINE_H
#define QUILLORA_ENGINE_H

/*
 * The recognition engine's C interface: eight exported functions, objects
 * created by type number, configured by property id and used through tables
 * of operations fetched by interface id. docs/ENGINE.md holds the contract.
 *
 * Conventions of every call:
 * - Handles are opaque pointers. Every object handle a call returns is a new
 *   reference that the caller releases with kxReleaseObject.
 * - Every operation takes the engine handle first, plain C calling convention.
 * - Operations whose result is "status" return KX_OK (0) or a negative
 *   KX_ERROR_* value; callers may ignore it.
 * - Texts are UTF-16 code units in the charset object's encoding.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KX_EXPORT __attribute__((visibility("default")))
#else
#define KX_EXPORT
#endif

typedef struct KxEngineInstance* KxEngine; /* one engine instance */
typedef void* KxObject;                    /* any object of an engine */

/* ---- Versions and status ---------------------------------------------- */

/* Interface version the wrapper asks for; an engine accepts any 4.x. */
#define KX_INTERFACE_VERSION 0x04030000u
#define KX_INTERFACE_MAJOR_MASK 0xFF000000u

#define KX_OK 0
#define KX_ERROR_BAD_HANDLE (-1)
#define KX_ERROR_BAD_ARGUMENT (-2)
#define KX_ERROR_WRONG_TYPE (-3)

/* ---- Object types (kxCreateObject / kxCreateObjectEx) ----------------- */

#define KX_TYPE_PARAMETER 101            /* kxCreateObjectEx with KxParameterBlock */
#define KX_TYPE_INPUT 105                /* stroke input, print and natural styles */
#define KX_TYPE_INPUT_UPPERCASE 109      /* stroke input, uppercase style */
#define KX_TYPE_RECOGNIZER 302           /* recogniser, print and natural styles */
#define KX_TYPE_RECOGNIZER_UPPERCASE 303 /* recogniser, uppercase style */
#define KX_TYPE_LEXICON 315              /* user lexicon */
#define KX_TYPE_CONFIGURATION 318        /* holds configuration blocks */

/* ---- Properties (kxSetProperty) of the recogniser ---------------------- */
/* Unknown ids are accepted and ignored. Values are int32 of 4 bytes unless
 * said otherwise. */

#define KX_PROP_WORD_SEGMENTS 0x012D0000u     /* 1: results come as word segments */
#define KX_PROP_INK_RANGES 0x012D0001u        /* 1: segments carry ink ranges */
#define KX_PROP_CANDIDATE_COUNT 0x012D0002u   /* at most this many candidates a word (>= 1) */
#define KX_PROP_CANDIDATE_SCORES 0x012D0003u  /* 1: candidates carry scores */
#define KX_PROP_LANGUAGE_CONTEXT 0x012E0000u  /* one byte, 1: rescore words with word lists */

#define KX_WORD_CANDIDATES_COUNT 20 /* candidate count the word recognizer asks for */
#define KX_BEST_TEXT_COUNT 1        /* candidate count for best text only */

/* ---- Parameter object (type 101) ---------------------------------------- */

/* The 12-byte block kxCreateObjectEx takes for KX_TYPE_PARAMETER: it says how
 * the configuration block passed with it (operation 352/2) is to be read. */
typedef struct KxParameterBlock {
    int32_t format;  /* KX_CONFIG_FORMAT_RECORDS */
    int32_t version; /* KX_CONFIG_VERSION */
    int32_t flags;   /* KX_CONFIG_FLAGS_NONE */
} KxParameterBlock;

#define KX_PARAMETER_BLOCK_SIZE 12
#define KX_CONFIG_FORMAT_RECORDS 0
#define KX_CONFIG_VERSION 1
#define KX_CONFIG_FLAGS_NONE 0

/* ---- Text and data buffers --------------------------------------------- */

/* A descriptor of a buffer. The unit of length is given by each operation:
 * bytes for texts and blocks, records for ink ranges. */
typedef struct KxBuffer {
    void* data;
    int32_t length;
} KxBuffer;

/* Ink range of one segment: strokes and points numbered from 0 in the order
 * they were given to the input; component = text line of the input, from 0. */
typedef struct KxInkRange {
    int16_t firstComponent;
    int16_t firstStroke;
    int16_t firstPoint;
    int16_t lastComponent;
    int16_t lastStroke;
    int16_t lastPoint;
} KxInkRange;

#define KX_INK_RANGE_SIZE 12

/* Stroke points: interleaved int32 x, y, so both strides are 8 bytes. */
#define KX_POINT_STRIDE 8

/* ---- Callbacks ---------------------------------------------------------- */

/* Read callback of kxLoadObject: deliver up to `size` bytes into `buffer` and
 * return how many were delivered; 0 means the end of the resource. Chunks may
 * have any size. */
typedef size_t (*KxReadCallback)(void* buffer, size_t size, void* context);

/* Progress callback of the run (164/0): (done, total) with total positive and
 * constant within one run, done from 0 to total. Return false to stop. */
typedef bool (*KxProgressCallback)(int32_t done, int32_t total, void* context);

/* ---- Interfaces and operation slots -------------------------------------- */

/* An interface is an array of operations indexed by slot. Cast the slot to the
 * typedef named beside it before calling. */
typedef void (*KxOperation)(void);

#define KX_IID_ITERATOR 150          /* segment iterators and candidate iterators */
#define KX_SLOT_ITERATOR_AT_END 0    /* KxIteratorAtEndOp */
#define KX_SLOT_ITERATOR_NEXT 1      /* KxIteratorNextOp */

#define KX_IID_ATTACH 152            /* recogniser */
#define KX_SLOT_ATTACH_RESOURCE 0    /* KxAttachResourceOp */

#define KX_IID_LEXICON 153           /* user lexicon */
#define KX_SLOT_LEXICON_COMPLETE 1   /* KxLexiconCompleteOp */

#define KX_IID_INPUT 154             /* both inputs */
#define KX_SLOT_INPUT_CLEAR 0        /* KxInputClearOp */
#define KX_INPUT_CLEAR_ALL 1

#define KX_IID_STROKES 157           /* input, print and natural styles */
#define KX_SLOT_ADD_STROKE 9         /* KxAddStrokeOp */

#define KX_IID_UPPERCASE_INPUT 159   /* input, uppercase style */
#define KX_SLOT_UPPERCASE_MODE 1     /* KxInputSetValueOp with KX_UPPERCASE_MODE */
#define KX_SLOT_UPPERCASE_FLAGS 2    /* KxInputSetValueOp with KX_UPPERCASE_FLAGS (+ alternative) */
#define KX_UPPERCASE_MODE 2
#define KX_UPPERCASE_FLAGS 0x02000002
#define KX_UPPERCASE_FLAG_ALTERNATIVE_INPUT 1

#define KX_IID_UPPERCASE_STROKES 161 /* input, uppercase style */
#define KX_SLOT_UPPERCASE_ADD_STROKE 13 /* KxAddStrokeOp */

#define KX_IID_BIND 163              /* recogniser */
#define KX_SLOT_BIND_INPUT 1         /* KxBindInputOp */

#define KX_IID_RUN 164               /* recogniser */
#define KX_SLOT_RUN 0                /* KxRunOp */

#define KX_IID_LEXICON_WORDS 351     /* user lexicon */
#define KX_SLOT_LEXICON_ADD_WORD 0   /* KxLexiconAddWordOp */

#define KX_IID_CONFIGURATION 352     /* configuration object */
#define KX_SLOT_CONFIGURE 2          /* KxConfigureOp */

#define KX_IID_RESULT 354            /* result */
#define KX_SLOT_TOP_CANDIDATE 1      /* KxTopCandidateOp */

#define KX_IID_CANDIDATE 355         /* candidate, or candidate iterator (its current candidate) */
#define KX_SLOT_CANDIDATE_TEXT 2     /* KxCandidateTextOp */
#define KX_SLOT_CANDIDATE_SCORE 3    /* KxCandidateScoreOp */
#define KX_SLOT_CANDIDATE_SEGMENTS 4 /* KxCandidateSegmentsOp (top candidate) */

#define KX_IID_SEGMENT 356           /* segment iterator (its current segment) */
#define KX_SLOT_SEGMENT_INK_RANGE 2  /* KxSegmentInkRangeOp */
#define KX_SLOT_SEGMENT_SELECTED 3   /* KxSegmentSelectedOp */
#define KX_SLOT_SEGMENT_CANDIDATES 5 /* KxSegmentCandidatesOp */

#define KX_IID_RESULTS 401           /* recogniser */
#define KX_SLOT_GET_RESULT 0         /* KxGetResultOp */

/* Operation signatures, by slot. */
typedef int32_t (*KxIteratorAtEndOp)(KxEngine, KxObject iterator);   /* non-zero at the end */
typedef int32_t (*KxIteratorNextOp)(KxEngine, KxObject iterator);    /* status */
typedef int32_t (*KxAttachResourceOp)(KxEngine, KxObject recognizer, KxObject resource); /* status */
typedef int32_t (*KxLexiconCompleteOp)(KxEngine, KxObject lexicon, int32_t reserved1, int32_t reserved2); /* status; pass 0, 0 */
typedef int32_t (*KxInputClearOp)(KxEngine, KxObject input, int32_t how); /* status; how = KX_INPUT_CLEAR_ALL */
typedef int32_t (*KxAddStrokeOp)(KxEngine, KxObject input, const int32_t* x, int32_t xStrideBytes,
                                 const int32_t* y, int32_t yStrideBytes, int32_t count); /* status */
typedef int32_t (*KxInputSetValueOp)(KxEngine, KxObject input, int32_t value); /* status */
typedef int32_t (*KxBindInputOp)(KxEngine, KxObject recognizer, KxObject input); /* status */
typedef int32_t (*KxRunOp)(KxEngine, KxObject recognizer, KxProgressCallback progress, void* context);
    /* low byte non-zero: the run completed; 0: the callback stopped it (or it failed) */
typedef int32_t (*KxLexiconAddWordOp)(KxEngine, KxObject lexicon, KxObject charset, const KxBuffer* word);
    /* status; word length in bytes (2 x UTF-16 units) */
typedef int32_t (*KxConfigureOp)(KxEngine, KxObject configuration, KxObject parameter, const KxBuffer* block);
    /* status; block length in bytes */
typedef KxObject (*KxTopCandidateOp)(KxEngine, KxObject result); /* new reference or null */
typedef bool (*KxCandidateTextOp)(KxEngine, KxObject candidate, KxObject charset, KxBuffer* text);
    /* text->data null: sets text->length to the text's size in bytes. Else copies
     * min(length, size) bytes (whole UTF-16 units) and sets length to the bytes
     * copied. False for a bad handle. */
typedef double (*KxCandidateScoreOp)(KxEngine, KxObject candidate); /* in (0, 1]; 0 for a bad handle */
typedef KxObject (*KxCandidateSegmentsOp)(KxEngine, KxObject candidate); /* new segment iterator or null */
typedef int32_t (*KxSegmentInkRangeOp)(KxEngine, KxObject segments, KxBuffer* ranges);
    /* ranges->data: KxInkRange records, ranges->length: their count (1); status */
typedef int32_t (*KxSegmentSelectedOp)(KxEngine, KxObject segments); /* selected candidate index, >= 0 */
typedef KxObject (*KxSegmentCandidatesOp)(KxEngine, KxObject segments); /* new candidate iterator or null */
typedef KxObject (*KxGetResultOp)(KxEngine, KxObject recognizer); /* new result reference, null before a completed run */

/* ---- The eight functions ---------------------------------------------- */

/* A new engine instance, or null when the major version is not ours. */
KX_EXPORT KxEngine kxCreateEngine(uint32_t interfaceVersion);
/* Frees the instance and every object still alive in it; null allowed. Status. */
KX_EXPORT int32_t kxDestroyEngine(KxEngine engine);
/* A new object of the type, or null for an unknown type. */
KX_EXPORT KxObject kxCreateObject(KxEngine engine, int32_t type);
/* A new object of the type made from a block (KxParameterBlock of 12 bytes for
 * KX_TYPE_PARAMETER; other types ignore the block). Null for a short block. */
KX_EXPORT KxObject kxCreateObjectEx(KxEngine engine, int32_t type, const void* block, size_t size);
/* Sets a property; unknown ids are accepted (KX_OK). Status. */
KX_EXPORT int32_t kxSetProperty(KxEngine engine, KxObject object, uint32_t propertyId, const void* value,
                                size_t size);
/* The static table of operations of the interface, or null for an unknown id.
 * The table lives as long as the library. */
KX_EXPORT const KxOperation* kxGetInterface(KxEngine engine, int32_t interfaceId);
/* Drops one reference; objects holding others (a recogniser its attached
 * resources and bound input) keep them alive. Null allowed. Status. */
KX_EXPORT int32_t kxReleaseObject(KxEngine engine, KxObject object);
/* Reads a resource through the callback until it returns 0 and makes the
 * object it holds (charset, language model or word list, told apart by the
 * resource's own header), or null for an empty, unknown or corrupt resource. */
KX_EXPORT KxObject kxLoadObject(KxEngine engine, KxReadCallback read, void* context);

/* The eight functions as one table: the wrapper calls through it, so tests can
 * put a scripted engine in the real library's place. */
typedef struct KxFunctions {
    KxEngine (*createEngine)(uint32_t interfaceVersion);
    int32_t (*destroyEngine)(KxEngine engine);
    KxObject (*createObject)(KxEngine engine, int32_t type);
    KxObject (*createObjectEx)(KxEngine engine, int32_t type, const void* block, size_t size);
    int32_t (*setProperty)(KxEngine engine, KxObject object, uint32_t propertyId, const void* value, size_t size);
    const KxOperation* (*getInterface)(KxEngine engine, int32_t interfaceId);
    int32_t (*releaseObject)(KxEngine engine, KxObject object);
    KxObject (*loadObject)(KxEngine engine, KxReadCallback read, void* context);
} KxFunctions;

/* ---- Configuration blocks (operation 352/2) ------------------------------ */
/* Record format: magic "KXC1", then records {uint8 key, uint8 length, value},
 * ended by the record {0, 0}; bytes after the end record are padding. Unknown
 * keys are skipped; a block that does not parse is ignored. Values are little
 * endian. */

#define KX_CONFIG_KEY_END 0
#define KX_CONFIG_KEY_X_HEIGHT 1        /* uint16: rendered x-height in pixels */
#define KX_CONFIG_KEY_PEN_PERCENT 2     /* uint16: pen width, percent of the x-height */
#define KX_CONFIG_KEY_MARGIN_PERCENT 3  /* uint16: image margin, percent of the x-height */
#define KX_CONFIG_KEY_CHOICES 4         /* uint16: character alternatives kept per character */
#define KX_CONFIG_KEY_ALLOWED 5         /* ISO 8859-1 characters recognition may answer */

/* Block A (every style): the rendering and alternative settings. */
#define KX_CONFIG_BLOCK_A_SIZE 22
#define KX_CONFIG_BLOCK_A_BYTES                                                                    \
    {'K', 'X', 'C', '1', KX_CONFIG_KEY_X_HEIGHT, 2, 25, 0, KX_CONFIG_KEY_PEN_PERCENT, 2, 20, 0,     \
     KX_CONFIG_KEY_MARGIN_PERCENT, 2, 30, 0, KX_CONFIG_KEY_CHOICES, 2, 4, 0, KX_CONFIG_KEY_END, 0}

/* Block B (uppercase style): upper-case letters, digits and punctuation only. */
#define KX_CONFIG_BLOCK_B_SIZE 120
#define KX_CONFIG_BLOCK_B_BYTES                                                                    \
    {'K', 'X', 'C', '1', KX_CONFIG_KEY_ALLOWED, 98,                                                \
     'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',     \
     'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',     \
     '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/', ':', ';', '<',    \
     '=', '>', '?', '@', '[', '\\', ']', '^', '_', '`', '{', '|', '}', '~',                       \
     0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE,   \
     0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,   \
     KX_CONFIG_KEY_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}

/* ---- Resources ----------------------------------------------------------- */
/* Every resource starts with a 4-byte magic telling its kind. */
#define KX_RESOURCE_CHARSET_MAGIC "KXCS"   /* then the charset name, ASCII, to the end */
#define KX_RESOURCE_MODEL_MAGIC "KXLM"     /* then uint8 n, n bytes of model name, uint32 CRC-32 of the model, the model */
#define KX_RESOURCE_WORDLIST_MAGIC "KXWL"  /* then UTF-8 lines "word" or "word\tcount" */
#define KX_CHARSET_UCS2_NAME "ISO-10646-UCS-2"

/* Files whose names end in ".bin" are stored scrambled, one byte at a time
 * and independently of its position, so any chunking unscrambles correctly:
 * stored = rotate-left-3(plain) XOR 0x5C. */
#define KX_SCRAMBLE_XOR 0x5Cu
#define KX_SCRAMBLE_ROTATE 3

static inline unsigned char kxScrambleByte(unsigned char plain)
{
    unsigned int rotated = ((plain << KX_SCRAMBLE_ROTATE) | (plain >> (8 - KX_SCRAMBLE_ROTATE))) & 0xFFu;
    return (unsigned char)(rotated ^ KX_SCRAMBLE_XOR);
}

static inline unsigned char kxUnscrambleByte(unsigned char stored)
{
    unsigned int mixed = (stored ^ KX_SCRAMBLE_XOR) & 0xFFu;
    return (unsigned char)(((mixed >> KX_SCRAMBLE_ROTATE) | (mixed << (8 - KX_SCRAMBLE_ROTATE))) & 0xFFu);
}

/* Unscrambles a chunk in place. */
static inline void kxUnscrambleBytes(void* data, size_t size)
{
    unsigned char* bytes = (unsigned char*)data;
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = kxUnscrambleByte(bytes[i]);
    }
}

#ifdef __cplusplus
}
#endif

#endif
