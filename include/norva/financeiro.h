#ifndef NORVA_FINANCEIRO_H
#define NORVA_FINANCEIRO_H

/*
 * The five entry points of the finance module, libnorva_financeiro.so.
 *
 * The host loads the library after creating its QApplication (the module's
 * start-up runs at load and creates the shared objects; it does no database
 * work), calls DBSync with its database handle, then any of the working
 * exports, and LibExit before unloading. Every call is made on the host's
 * user-interface thread and returns when its work is done.
 *
 * The arguments keep the suite's order; those marked "ignored" are there
 * only so the order matches the suite's. Failures leave an export as C++
 * exceptions: norva::db::DatabaseError for a database failure,
 * norva::db::Abort (silent: a message was shown already) when the module
 * refused the operation, std::exception for anything else.
 */

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the write-off type window. unused: ignored. modal: true shows it
 * modally after checking the server clock against the local one; false
 * shows it and returns at once. */
void ex_tipo_baixa(void* unused, bool modal);

/* Reads a custody return file. returnWindowVariable: the address of the
 * host's variable that holds its return window (a pointer to a pointer). */
void ex_retorno_custodia_cheque_bradesco(void* returnWindowVariable);

/* Writes a custody remittance file. remittanceWindowVariable: the address of
 * the host's variable that holds its remittance window. */
void ex_remessa_custodia_cheque_bradesco(void* remittanceWindowVariable);

/* Attaches the module to the host's open database session. unused1 and
 * unused3: ignored. databaseHandle: the host's connection handle (the address
 * of its norva::db::Connection); an unknown or closed handle fails. Before the
 * call the host writes its parameters as "*BDE*"-named rows of
 * norva.norva_session on that session; the module consumes them. */
void DBSync(void* unused1, void* databaseHandle, void* unused3);

/* Tears the shared objects down. The host calls nothing but the unloading
 * of the library afterwards. */
void LibExit(void);

typedef void (*ex_tipo_baixa_fn)(void*, bool);
typedef void (*ex_retorno_custodia_cheque_bradesco_fn)(void*);
typedef void (*ex_remessa_custodia_cheque_bradesco_fn)(void*);
typedef void (*DBSync_fn)(void*, void*, void*);
typedef void (*LibExit_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
