/* The remote's functions by name, as a button map's config lines give them. */
#ifndef ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H
#define ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Sets *keyCode to the key code of the function called name (length bytes, ASCII case
   ignored) and returns 1; returns 0 when no function has that name. */
int FindButtonFunction(const char* name, unsigned length, unsigned short* keyCode);

/* The name of the function with keyCode ("nothing" for BUTTON_MAP_NOTHING), or NULL for a
   code that no function has. */
const char* ButtonFunctionName(unsigned short keyCode);

/* The name of the index-th function, in the order of the list; NULL past its end. */
const char* ButtonFunctionNameAt(unsigned index);

#ifdef __cplusplus
}
#endif

#endif
